#pragma once

// What an app-open ad did, for OpenAdsShowCallback.
enum class OpenAdsStatus : int { Show = 0,
                                 Close = 1,
                                 Failed = 2 };
