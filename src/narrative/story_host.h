#pragma once
// What the story viewer needs of the game scene: ending the story it shows.
#include <string>

namespace kuroha {

class StoryHost {
public:
    virtual ~StoryHost() = default;
    // The story is over (its last tap or the skip control): the scene takes the game view back.
    virtual void CloseStory(const std::string& storyId) = 0;
};

}  // namespace kuroha
