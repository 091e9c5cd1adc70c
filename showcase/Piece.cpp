/*
 * Turns a replay's events into a JSON array in their stored order, where a key event carries its
 * key and a pointer event its action and position.
 */
#include "showcase/Piece.h"

OrderedJson PieceReplay::ScriptEvents() const {
    // Starts as an array, so a replay without events gives [] and not null.
    OrderedJson out = OrderedJson::array();
    for (const ReplayEvent& e : events) {
        OrderedJson event = OrderedJson::object();
        event["frame"] = e.frame;
        if (e.kind == ReplayEvent::Kind::Key) {
            event["key"] = e.key;
        } else {
            event["pointer"] = e.kind == ReplayEvent::Kind::PointerDown ? "down"
                               : e.kind == ReplayEvent::Kind::PointerUp ? "up"
                                                                        : "move";
            event["x"] = static_cast<double>(e.x);
            event["y"] = static_cast<double>(e.y);
        }
        out.push_back(std::move(event));
    }
    return out;
}
