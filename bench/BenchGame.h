#pragma once
#include <string>

// The assets folder: $HIDESEEK_ASSETS, else the source tree's.
std::string BenchAssetsDir();

// A headless or windowed game on a throw-away record in the temp folder `folder`, set up once per
// run. The player of the busiest rows dismissed the first-match tutorial card long ago.
void SetUpBenchGame(const std::string& folder);
