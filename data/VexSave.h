#pragma once
#include <string>

#include "data/VexConfig.h"

// Loads, initialises and saves the one progress record, and owns the one-value preference keys.
class VexSave {
public:
    static constexpr const char* VexConfigKey = "vexConfig";
    // Where a stored record that cannot be read is kept ("vexConfig.corrupt", then ".2", ".3"...).
    static constexpr const char* CorruptKey = "vexConfig.corrupt";

    // The loaded record, shared by every model.
    static ::VexConfig VexConfig;

    // Reads "vexConfig" into a new record, then InitData(). Every part of the text that reads is kept;
    // when some part does not (or the text is no record at all, or the value is not a string), the
    // original is kept under a backup key named in a warning. Does not save the record.
    static void LoadVexConfig();
    // Creates every absent sub-record, empty. Does not save.
    static void InitData();
    static void SaveVexConfig();
    // Load, then the first-start and the map-4 steps; a record whose text needed repairs is saved
    // repaired. Needs only an open (or in-memory) store.
    static void Init();
    // Load, then the first-start step of the full test set-up (every skin, box and map).
    static void InitTest();

    static void RemoveAds();
    static void SetFirst();
    static void SetSecond();

    static void SetCameraDistanceIndex(int index);
    static int GetSettingCameraDistanceIndex();
    static void SetTutorialCollectItem();
    static bool IsTutorialCollectItem();
    static void SetFirstPlay();
    static bool IsFirstPlay();
    static void SetFirstTutorial();
    static bool IsFirstTutorial();
    static void SetHandTutorial(int id);
    static bool IsHandTutorial(int id);

    // The key a corrupt text was kept under by the last LoadVexConfig, or "".
    static const std::string& LastCorruptKey();

private:
    static std::string KeepOriginal(const std::string& text);
    static void KeepUnreadable(const std::string& text, const std::string& reason);
    static void SwitchSoundsOn();
    static std::string _lastCorruptKey;
    static bool _isRepaired;  // the last load had to repair parts of the text
};
