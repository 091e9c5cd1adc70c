/*
 * Copies the state of the scene's ShelfManager into a JSON object, reading it through a const
 * pointer. Register hands Section to Diagnostics as a callback.
 */
#include "showcase/ShelfDump.h"

#include "platform/diagnostics.h"
#include "showcase/ShelfManager.h"

namespace ShelfDump {

OrderedJson Section() {
    OrderedJson out = OrderedJson::object();
    const ShelfManager* shelf = FindObjectOfType<ShelfManager>();
    out["shelfScene"] = shelf != nullptr;
    // Without a shelf the section holds only shelfScene = false, so a reader must check that
    // before using the other keys.
    if (!shelf) return out;
    OrderedJson pieces = OrderedJson::array();
    for (const Piece& piece : shelf->pieces())
        pieces.push_back({{"LevelNumber", piece.LevelNumber}, {"Stars", piece.Stars}, {"Percentage", piece.Percentage}});
    out["pieces"] = std::move(pieces);
    out["page"] = shelf->page();
    out["pageCount"] = shelf->pageCount();
    out["openLevel"] = shelf->openLevel();
    out["replaying"] = shelf->replaying();
    out["replayProgress"] = shelf->replayProgress();
    out["exported"] = shelf->exported();
    return out;
}

void Register() { Diagnostics::RegisterDumpSection("shelf", Section); }

}  // namespace ShelfDump
