/*
 * Collects clip names per controller for the data check. Controllers hand in functions through
 * Register, and by_controller runs them all on its first call and keeps the result; the other
 * tables are fixed lists.
 */
#include "characters/CharacterClips.h"

#include "characters/TurtleFllower.h"

namespace dinosea {

namespace {

// A static inside a function is built on first use, so registrations made during static
// initialization work whatever order the source files are initialized in.
std::map<std::string, CharacterClips::Source>& sources() {
    static std::map<std::string, CharacterClips::Source> s;
    return s;
}

}  // namespace

// Registering a name again replaces the earlier function. The returned true lets a namespace-scope
// constant trigger the call.
bool CharacterClips::Register(const std::string& controller, Source clips) {
    sources()[controller] = std::move(clips);
    return true;
}

const std::map<std::string, std::vector<std::string>>& CharacterClips::by_controller() {
    // Built once, so a controller registered after the first call would not appear.
    static const std::map<std::string, std::vector<std::string>> clips = [] {
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& [controller, source] : sources()) out[controller] = source();
        return out;
    }();
    return clips;
}

// Keys and fields must match the names given in each ENGINE_COMPONENT block, since the check looks
// up defaults by them.
const std::map<std::string, std::vector<std::string>>& CharacterClips::variant_fields() {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"DinSwimming", {"longAnimName", "swimLongAnimName", "landLongAnimName"}},
        {"DinLandCtr", {"idleOther"}},
        {"SeaTurtleCtr", {"swimOtherName", "idleOtherName"}},
        {"AcalephSwimming", {"idleName", "idleNameShine"}},
        {"CrocoCtr", {"idleWaterOtherAnim", "idleLandOtherAnim", "swimOtherAnim"}},
        {"SharkCtr", {"swimOtherName", "idleOtherName"}},
        {"PenguinCtr", {"waterOtherName"}},
    };
    return fields;
}

const std::map<std::string, std::vector<std::string>>& CharacterClips::clip_fields() {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"TurtleFllower", {"idleClip", "swimClip", "happyClip"}},
    };
    return fields;
}

std::vector<std::string> CharacterClips::follower_clips(int sceneIndex) {
    std::vector<std::string> out;
    TurtleFllower defaults;
    const std::vector<std::string>* lists[][2] = {
        {&defaults.idleOtherName, &defaults.swimOtherName},
        {nullptr, nullptr},
        {&defaults.idleOtherName2, &defaults.swimOtherName2},
        {&defaults.idleOtherName3, &defaults.swimOtherName3},
        {&defaults.idleOtherName4, &defaults.swimOtherName4},
    };
    // The range is tested before indexing. Index 2 gives idleOtherName2 followed by
    // swimOtherName2; index 1 and anything outside 0 to 4 give an empty list.
    if (sceneIndex >= 0 && sceneIndex <= 4 && lists[sceneIndex][0])
        for (const auto* list : lists[sceneIndex])
            out.insert(out.end(), list->begin(), list->end());
    return out;
}

}  // namespace dinosea
