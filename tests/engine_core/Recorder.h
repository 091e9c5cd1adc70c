#pragma once
// A component that writes every lifecycle call it receives into a shared log,
// so tests can assert the exact order the engine calls hooks in.

#include <string>
#include <vector>

#include "platform/scene.h"

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Component {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    std::string label() const { return label_.empty() ? name() : label_; }
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

public:
    bool logUpdates = false;

private:
    void Note(const char* hook) { HookLog().push_back(label() + "." + hook); }
    std::string label_;
};
