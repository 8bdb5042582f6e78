#pragma once

namespace engine {

// How Recast splits the walkable area into regions before making polygons.
enum class NavMeshPartition : int {
    Watershed,  // best polygons, slowest
    Monotone,   // about a quarter faster; long thin polygons can bend paths
};

// Recast bake parameters, in world units unless noted. The defaults suit the game's characters
// (about 1.8 m tall, 0.4 m wide) on levels of a few dozen metres.
struct NavMeshBuildSettings {
    float CellSize = 0.2f;     // horizontal voxel size
    float CellHeight = 0.1f;   // vertical voxel size
    float AgentRadius = 0.4f;  // the walkable area keeps this far from walls
    float AgentHeight = 1.8f;  // minimum headroom
    float AgentMaxClimb = 0.4f;
    float AgentMaxSlope = 45.f;  // degrees
    float MaxEdgeLength = 12.f;
    float MaxSimplificationError = 1.3f;  // voxels
    int MinRegionSize = 8;                // voxels per side; smaller islands are dropped
    int MergeRegionSize = 20;             // voxels per side
    float DetailSampleDistance = 6.f;     // voxels
    float DetailSampleMaxError = 1.f;     // voxels
    NavMeshPartition Partition = NavMeshPartition::Watershed;
    // Refuses levels whose voxel grid would exceed this many cells per side (a stray far-away collider).
    int MaxGridSize = 4096;
};

}  // namespace engine
