// The random-touch soak's driver on a headless front end with a small scene: a planted broken
// invariant is reported with the seed and the event, and the script it wrote replays to the same
// failure; a seed gives the same events every time.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/automation_driver.h"
#include "automation/soak.h"
#include "platform/log.h"
#include "platform/sdl/front_end_automation.h"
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
    bool lampQuits = false;  // a tap on the lamp asks the app to quit (a way out the soak missed)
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
        m_engine.CancelQuitRequest();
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
        scene.lampButton->AddComponent<engine::Button>()->AddOnClick([&scene] {
            scene.lampOn = true;
            if (scene.lampQuits) engine::Engine::Current()->RequestQuit();
        });
        scene.spot = &AddImage(canvas, "Spot", {0, -300}, {300, 200}, {1, 1, 1, 1})->Owner();
    }

    engine::SoakResult RunSoak(engine::SoakSubject& subject, const engine::SoakOptions& options, Lines& script) {
        engine::FrontEndAutomationContext context(*m_frontEnd, m_engine, m_log);
        return engine::RunSoak(context, subject, options, "English",
                               [&script](std::string_view line) { script.emplace_back(line); });
    }

    // Replays script on the scene built afresh (quitting on the lamp or not); the failure line.
    std::optional<std::string> Replay(const Lines& script, LampScene& scene, LampSubject& subject, bool lampQuits) {
        StartAfresh(scene);
        scene.lampQuits = lampQuits;
        engine::AutomationCommands commands;
        engine::RegisterBuiltinAutomationCommands(commands);
        engine::AddSoakEventCommand(commands, subject);
        commands.Add("expect-soak-invariants",
                     {"expect-soak-invariants", 0, 0, [&subject](engine::AutomationContext&, const engine::ScriptCommand&) {
                          return subject.CheckInvariants();
                      }});
        auto parsed = engine::ParseAutomationScript(Joined(script), "soak.txt", commands);
        if (!parsed.Ok()) return "parse: " + parsed.ErrorText();
        engine::FrontEndAutomationContext context(*m_frontEnd, m_engine, m_log);
        return engine::RunAutomationScript(*parsed, context, commands);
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

    // The script, replayed on the scene built afresh, fails at the event's check with the same text.
    const std::optional<std::string> replayed = Replay(script, scene, subject, false);
    ASSERT_TRUE(replayed.has_value());
    const std::string check = "soak-event " + std::to_string(result.eventsRun) + " \"";
    const auto line = std::find_if(script.begin(), script.end(), [&](const std::string& l) { return l.rfind(check, 0) == 0; });
    ASSERT_NE(line, script.end());
    EXPECT_EQ(*replayed, "soak.txt:" + std::to_string(line - script.begin() + 1) + ": " + *line + ": " + *result.failure)
        << *replayed;
}

// A replay that ends otherwise than its soak fails at that event naming both outcomes: a soak that
// quit replayed where the same tap does not quit, and the other way round.
TEST_F(Soak, AReplayThatEndsOtherwiseThanTheSoakFailsNamingTheEventAndBothOutcomes) {
    LampScene scene;
    StartAfresh(scene);
    scene.lampQuits = true;
    LampSubject subject(scene);
    subject.m_plantedFault = false;
    engine::SoakOptions options;
    options.events = 2000;
    options.seed = 77;
    Lines quitting;
    const engine::SoakResult quit = RunSoak(subject, options, quitting);
    ASSERT_TRUE(quit.quit);
    ASSERT_TRUE(quit.failure.has_value());
    const std::string event = "event " + std::to_string(quit.eventsRun) + " (tap button UI/Lamp";

    std::optional<std::string> replayed = Replay(quitting, scene, subject, false);
    ASSERT_TRUE(replayed.has_value());
    EXPECT_NE(replayed->find(event), std::string::npos) << *replayed;
    EXPECT_NE(replayed->find("the soak saw \"expected the app to go on, saw it asked to quit\", the replay saw the game going on"),
              std::string::npos)
        << *replayed;
    // The same scene quits in the replay too: the same failure as the soak's.
    replayed = Replay(quitting, scene, subject, true);
    ASSERT_TRUE(replayed.has_value());
    EXPECT_NE(replayed->find(": " + *quit.failure), std::string::npos) << *replayed;

    // A soak on the scene that goes on, replayed where the lamp quits.
    StartAfresh(scene);
    Lines goingOn;
    options.events = 300;
    ASSERT_FALSE(RunSoak(subject, options, goingOn).failure.has_value());
    replayed = Replay(goingOn, scene, subject, true);
    ASSERT_TRUE(replayed.has_value());
    EXPECT_NE(replayed->find("(tap button UI/Lamp"), std::string::npos) << *replayed;
    EXPECT_NE(replayed->find("the soak saw the game going on, the replay saw \"expected the app to go on, saw it asked to quit\""),
              std::string::npos)
        << *replayed;
}

// The forbidden node is never touched, nor within a few pixels of its edge: the interface's hit
// test and the soak's outline of a node need not agree about an edge pixel.
TEST_F(Soak, ATouchNeverReachesAnOffLimitsNodeNotEvenItsEdge) {
    class Subject final : public engine::SoakSubject {
    public:
        explicit Subject(LampScene& scene) : m_scene(scene) {}
        void CollectSpots(std::vector<engine::Node*>& out) override { out.push_back(m_scene.spot); }
        void CollectItemSlots(std::vector<engine::Node*>&) override {}
        void CollectOffLimits(std::vector<engine::Node*>& out) override { out.push_back(m_scene.lampButton); }
        engine::Node* NextRestartTap(bool) override { return nullptr; }
        bool Arrived(bool) override { return true; }
        std::optional<std::string> CheckInvariants() override { return std::nullopt; }
        std::string StateKey() override { return "one"; }

    private:
        LampScene& m_scene;
    };
    LampScene scene;
    StartAfresh(scene);
    scene.lampQuits = true;
    // A wide lamp: its long edges lie on whole pixels, where a rounded random touch lands often.
    scene.lampButton->Rect().anchoredPosition = {0, 0};
    scene.lampButton->Rect().sizeDelta = {740, 1000};
    Subject subject(scene);
    engine::SoakOptions options;
    options.events = 6000;
    options.seed = 3;
    options.restartEvery = 0;
    Lines script;
    const engine::SoakResult result = RunSoak(subject, options, script);
    EXPECT_FALSE(result.failure.has_value()) << *result.failure;
    EXPECT_FALSE(scene.lampOn);
    // The lamp spans x 5..745 and y 167..1167 on the screen; no touch comes within 3 pixels of it.
    int touches = 0;
    for (const std::string& line : script) {
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "press-at %f %f", &x, &y) != 2 && std::sscanf(line.c_str(), "release-at %f %f", &x, &y) != 2) {
            continue;
        }
        ++touches;
        const bool near = x >= 5 - 3 && x <= 745 + 3 && y >= 167 - 3 && y <= 1167 + 3;
        EXPECT_FALSE(near) << line;
    }
    EXPECT_GT(touches, 100);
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
