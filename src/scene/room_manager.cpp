#include "scene/room_manager.h"

#include "data/content_tables.h"
#include "platform/log.h"

namespace kuroha {

void RoomManager::RefreshCurrentRoomItem(const std::string& roomId) {
    const RoomItem* room = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId(roomId));
    if (room == nullptr) {
        // Only an empty rooms table gets here; the view shown keeps its row so the buttons and the
        // save still describe a real place.
        engine::Log::Error("Rooms: [" + roomId + "] the rooms table has no rows; the current room stays");
        return;
    }
    CurrentRoomItem = *room;
}

void RoomManager::InitProcess() {
    engine::Node* parent = CurrentParentRoom.Get();
    RefreshCurrentRoomItem(parent ? parent->Name() : std::string("bg_game01_01"));
}

}  // namespace kuroha
