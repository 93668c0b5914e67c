#pragma once
// Tracks which room layout and close-up are shown. A component of the scene object "ClassKeeper";
// the layouts themselves hang under BaseRoom ("Rooms").
#include <string>

#include "data/content_records.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "scene/scene_singleton.h"

namespace kuroha {

class RoomManager final : public engine::ComponentOf<RoomManager>, public SceneSingleton<RoomManager> {
public:
    static constexpr const char* kTypeName = "RoomManager";
    const char* TypeName() const override { return kTypeName; }

    engine::Handle<engine::Node> BaseRoom;            // parent of all room layouts
    engine::Handle<engine::Node> LastParentRoom;      // main layout shown before the current move
    engine::Handle<engine::Node> CurrentParentRoom;   // main layout shown now
    engine::Handle<engine::Node> CurrentSubRoomRect;  // close-up last shown; kept on return to the main view
    RoomItem LastRoomItem;                            // main view at the end of the last main move
    RoomItem CurrentRoomItem;                         // the view shown now (main or close-up)

    // CurrentRoomItem = the table row of roomId (an unknown id gives the first row).
    void RefreshCurrentRoomItem(const std::string& roomId);
    // The same for the current main layout's name, or "bg_game01_01" when there is none.
    void InitProcess();

    void VisitReferences(engine::ReferenceVisitor& visitor) override {
        visitor.Visit(BaseRoom);
        visitor.Visit(LastParentRoom);
        visitor.Visit(CurrentParentRoom);
        visitor.Visit(CurrentSubRoomRect);
    }
};

}  // namespace kuroha
