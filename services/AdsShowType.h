#pragma once

// When break interstitials are due.
enum class AdsShowType : int { Direct = 0,
                               Event = 1,
                               Interspersed = 2 };
