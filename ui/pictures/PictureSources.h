#pragma once
#include <string>

// The pictures the game's sprites name (see engine::Pictures), one kind each:
//   "skin/<id>"      the player's figure wearing skin <id> (0: none), three-quarter view
//   "box/<id>"       cardboard box <id>, three-quarter view
//   "portrait/<Who>" head and shoulders of the character "Characters/P_<Who>"
//   "map/<id>"       level template "Mission_<id>" from above
// The sources are added at start-up; these name what the content check verifies.
struct PictureSources {
    static constexpr const char* PlayerTemplate = "Characters/P_Baby";
    static std::string SkinPicture(int id) { return "skin/" + std::to_string(id); }
    static std::string BoxPicture(int id) { return "box/" + std::to_string(id); }
    static std::string PortraitPicture(const std::string& who) { return "portrait/" + who; }
    static std::string MapPicture(int id) { return "map/" + std::to_string(id); }
};
