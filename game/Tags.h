#pragma once
#include <string>

// Object tag names carried by level and character templates.
struct Tags {
    static constexpr const char* TargetMission = "TargetMission";
    static constexpr const char* WinSquare = "WinSquare";
    static constexpr const char* Player = "Player";
    static constexpr const char* AI = "AI";
    static constexpr const char* AIBaby = "AIBaby";
    static constexpr const char* AIAdult = "AIAdult";
    static constexpr const char* PointTutorial = "PointTutorial";

    // Tutorial levels tag their points with a prefix followed by the level's play id.
    static constexpr const char* PointChoosePrefix = "Point_Choose_";
    static constexpr const char* PointBabyPrefix = "Point_Baby_";
    static constexpr const char* PointAdultPrefix = "Point_Adult_";
    static constexpr const char* PointHidePrefix = "Point_Hide_";

    static std::string WithPlayId(const char* prefix, int playId) { return prefix + std::to_string(playId); }
};
