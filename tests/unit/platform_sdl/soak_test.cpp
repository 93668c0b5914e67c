// The random-touch soak's driver on a headless front end with a small scene: a planted broken
// invariant is reported with the seed and the event, and the script it wrote replays to the same
// failure; a seed gives the same events every time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/automation_driver.h"
#include "platform/sdl/soak.h"
#include "unit/platform_sdl/front_end_test_scene.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// The scene: a lamp button that turns a lamp on, and a spot the subject names. The planted fault:
// the lamp must stay off, so the first tap on the button breaks the invariant.
struct LampScene {
    engine::Node* lampButton = nullptr;
    engine::Node* spot = nullptr;
    bool lampOn = false;
};

class LampSubject final : public engine::SoakSubject {
public:
    explicit LampSubject(LampScene& scene) : m_scene(scene) {}
    void CollectSpots(std::vector<engine::Node*>& out) override { out.push_back(m_scene.spot); }
    void CollectItemSlots(std::vector<engine::Node*>&) override {}
    void CollectOffLimits(std::vector<engine::Node*>&) override {}
    engine::Node* NextRestartTap(bool) override { return nullptr; }
    bool Arrived(bool) override { return true; }
    std::optional<std::string> CheckInvariants() override {
        if (!m_plantedFault || !m_scene.lampOn) return std::nullopt;
        return std::string("expected the lamp off, saw it on");
    }
    std::string StateKey() override { return m_scene.lampOn ? "on" : "off"; }
    bool m_plantedFault = true;

private:
    LampScene& m_scene;
};

class Soak : public HeadlessFrontEndTest {
protected:
    void SetUp() override { Open({750, 1334}, false); }

    // A fresh front end (its frames counted from 0) and the lamp scene built anew.
    void StartAfresh(LampScene& scene) {
        Open({750, 1334}, false);
        m_engine.SetSceneBuilder([&scene](std::string_view, engine::Node&) {
            scene = LampScene{};
            BuildScene(scene);
            return true;
        });
        ASSERT_TRUE(m_engine.LoadSceneNow("Lamp"));
    }

    static void BuildScene(LampScene& scene) {
        engine::Engine& engine = *engine::Engine::Current();
        engine::Node* eye = engine.CreateNode("Main Camera");
        eye->SetLocalPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->isMain = true;
        engine::Node* canvas = engine.CreateNode("UI");
        canvas->Rect();
        canvas->AddComponent<engine::Canvas>();
        scene.lampButton = &AddImage(canvas, "Lamp", {0, 300}, {300, 200}, {1, 1, 1, 1})->Owner();
        scene.lampButton->AddComponent<engine::Button>()->AddOnClick([&scene] { scene.lampOn = true; });
        scene.spot = &AddImage(canvas, "Spot", {0, -300}, {300, 200}, {1, 1, 1, 1})->Owner();
    }

    engine::SoakResult RunSoak(engine::SoakSubject& subject, const engine::SoakOptions& options, Lines& script) {
        engine::FrontEndAutomationContext context(*m_frontEnd, m_engine, m_log);
        return engine::RunSoak(context, subject, options, "English",
                               [&script](std::string_view line) { script.emplace_back(line); });
    }

    static std::string Joined(const Lines& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    engine::LogCapture m_log;
};

TEST_F(Soak, APlantedBrokenInvariantIsReportedWithItsSeedAndReplaysToTheSameFailure) {
    LampScene scene;
    StartAfresh(scene);
    LampSubject subject(scene);
    engine::SoakOptions options;
    options.events = 2000;
    options.seed = 77;
    Lines script;
    const engine::SoakResult result = RunSoak(subject, options, script);

    ASSERT_TRUE(result.failure.has_value());
    EXPECT_LT(result.eventsRun, options.events);
    EXPECT_NE(result.failure->find("tap button UI/Lamp"), std::string::npos) << *result.failure;
    EXPECT_NE(result.failure->find("expected the lamp off, saw it on"), std::string::npos) << *result.failure;
    const std::string summary = engine::SoakSummary(options, result, "soak77.txt");
    EXPECT_NE(summary.find("seed 77"), std::string::npos) << summary;
    EXPECT_NE(summary.find("FAILED at event " + std::to_string(result.eventsRun)), std::string::npos) << summary;
    EXPECT_NE(summary.find("kuroha --headless --script soak77.txt"), std::string::npos) << summary;
    ASSERT_GE(script.size(), 4u);
    EXPECT_EQ(script[3], "session \"English\" 750x1334");
    EXPECT_EQ(script.back(), "expect-soak-invariants");
    EXPECT_EQ(script[script.size() - 2], "# the soak stopped here: " + *result.failure);

    // The script, replayed on the scene built afresh, fails at its last line with the same text.
    StartAfresh(scene);
    ASSERT_FALSE(scene.lampOn);
    engine::AutomationCommands commands;
    engine::RegisterBuiltinAutomationCommands(commands);
    commands.Add("expect-soak-invariants",
                 {"expect-soak-invariants", 0, 0, [&subject](engine::AutomationContext&, const engine::ScriptCommand&) {
                      return subject.CheckInvariants();
                  }});
    auto parsed = engine::ParseAutomationScript(Joined(script), "soak77.txt", commands);
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
    engine::FrontEndAutomationContext context(*m_frontEnd, m_engine, m_log);
    const auto replayed = engine::RunAutomationScript(*parsed, context, commands);
    ASSERT_TRUE(replayed.has_value());
    EXPECT_EQ(*replayed, "soak77.txt:" + std::to_string(script.size()) +
                             ": expect-soak-invariants: expected the lamp off, saw it on");
}

TEST_F(Soak, ASeedGivesTheSameEventsAndAHealthyRunEndsWithThePassingCheck) {
    Lines first, second;
    for (Lines* script : {&first, &second}) {
        LampScene scene;
        StartAfresh(scene);
        LampSubject subject(scene);
        subject.m_plantedFault = false;
        engine::SoakOptions options;
        options.events = 300;
        options.seed = 5;
        options.restartEvery = 20;
        const engine::SoakResult result = RunSoak(subject, options, *script);
        EXPECT_FALSE(result.failure.has_value()) << *result.failure;
        EXPECT_EQ(result.eventsRun, 300);
        EXPECT_GT(result.restarts, 0);
        EXPECT_EQ(result.statesVisited, 2u);  // the lamp off, then on
        EXPECT_EQ(script->back(), "expect-soak-invariants");
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace enginetest
