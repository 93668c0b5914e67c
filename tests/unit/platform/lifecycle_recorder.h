/*
 * Records the order in which the engine calls a component's lifecycle methods. Several recorders
 * can share one journal, each under its own tag, so a test compares one list of lines to check the
 * order across nodes.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"

namespace enginetest {

// Lines stand in call order, such as "a.Awake" and then "a.OnEnable".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& tag, const char* call) { lines.push_back(tag + "." + call); }
};

class Recorder final : public engine::ComponentOf<Recorder> {
public:
    Recorder(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    const char* TypeName() const override { return "Recorder"; }
    void Awake() override { m_journal->Add(m_tag, "Awake"); }
    void OnEnable() override { m_journal->Add(m_tag, "OnEnable"); }
    void Start() override { m_journal->Add(m_tag, "Start"); }
    void Update() override {
        // Updates are always counted but written down only on request, so frames don't bury the
        // other calls.
        ++updates;
        if (logUpdates) m_journal->Add(m_tag, "Update");
    }
    void OnDisable() override { m_journal->Add(m_tag, "OnDisable"); }
    void OnDestroy() override { m_journal->Add(m_tag, "OnDestroy"); }
    void OnApplicationFocus(bool focus) override { m_journal->Add(m_tag, focus ? "Focus" : "Blur"); }
    void OnApplicationForeground(bool inForeground) override { m_journal->Add(m_tag, inForeground ? "Shown" : "Hidden"); }
    void OnApplicationQuit() override { m_journal->Add(m_tag, "Quit"); }

    int updates = 0;
    bool logUpdates = false;
    engine::Handle<engine::Node> peer;
    void VisitReferences(engine::ReferenceVisitor& v) override { v.Visit(peer); }

private:
    // Not owned: the journal must outlive the recorder, whose OnDisable and OnDestroy still write
    // to it.
    Journal* m_journal;
    std::string m_tag;
};

}  // namespace enginetest
