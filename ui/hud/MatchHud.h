#pragma once

// Plugs the in-match interface into the match's screen hooks (MatchScreens): the controls, the
// counts and the rule's mode panel of a starting match, the character wheel, the time-up offer.
struct MatchHud {
    static void InstallHooks();
};
