#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Tags.h"
#include "game/match/Mission.h"

struct NamedPoint {
    std::string Name;
    engine::Transform* Point;  // empty where a list holds a missing reference
};

// Every point a match may spawn or stand on: the level's lists, then the objects tagged for the
// tutorial rows (play ids 0 to 3) and "PointTutorial".
inline std::vector<NamedPoint> LevelPoints(const Mission& mission) {
    std::vector<NamedPoint> points;
    auto add = [&points](const std::vector<engine::Ref<engine::Transform>>& list, const std::string& what) {
        for (size_t i = 0; i < list.size(); ++i) points.push_back({what + std::to_string(i), list[i].Get()});
    };
    add(mission.PointChooseList, "choose ");
    add(mission.PointSpawnBabyList, "baby ");
    add(mission.PointSpawnAdultList, "adult ");
    add(mission.PointSpawnItemList, "item ");
    add(mission.PointHideList, "hide ");
    for (const char* prefix : {Tags::PointChoosePrefix, Tags::PointBabyPrefix, Tags::PointAdultPrefix, Tags::PointHidePrefix})
        for (int id = 0; id <= 3; ++id)
            for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::WithPlayId(prefix, id)))
                points.push_back({go->Name(), go->transform()});
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::PointTutorial))
        points.push_back({go->Name(), go->transform()});
    return points;
}
