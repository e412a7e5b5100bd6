/*
 * Plays a sprite sequence on a widget, taking its frames from the files in a texture folder whose
 * names begin with a prefix. RebuildSpriteList collects and orders the names and FixDeltas gives
 * them times; Play picks the first frame, and on_frame then steps _Index until it runs past either
 * end. _TempDelta is the time spent on the current frame, and a start delay is held in it as a
 * negative value. Visibility is separate from playback and lives in the widget's alpha.
 */
#include "framework/behaviours/SpriteAnimation.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafePath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"

namespace dinosea {

namespace {

// "ui/hero/run_01" gives "ui/hero"; a name without a slash gives an empty string.
std::string folder_of(const std::string& sprite) {
    auto slash = sprite.rfind('/');
    return slash == std::string::npos ? std::string() : sprite.substr(0, slash);
}

// Sprite names in one texture folder of the packaged data and the build's placeholders.
std::set<std::string> sprites_in(const std::string& folder) {
    // A set, because the same name may exist under both roots and must count as one frame.
    std::set<std::string> names;
    if (!folder.empty() && !engine::is_safe_resource_path(folder)) return names;
    const auto& config = engine::Engine::current().config();
    for (const auto& root : {config.assets_dir, config.generated_dir}) {
        // With an error code, a folder that is absent from one root is skipped instead of
        // throwing.
        std::error_code ec;
        auto dir = root / "Resources" / "Textures" / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            auto ext = entry.path().extension();
            if (ext != ".png" && ext != ".svg") continue;
            std::string stem = entry.path().stem().string();
            names.insert(folder.empty() ? stem : folder + "/" + stem);
        }
    }
    return names;
}

}  // namespace

void SpriteAnimation::set_m_NamePrefix(const std::string& prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildSpriteList();
}

// Compares with exactly 0, the value that Disappear writes; a half-faded widget is not hidden, nor
// is a missing one.
bool SpriteAnimation::m_IsHide() const {
    return _Sprite && _Sprite->color.a == 0;
}

void SpriteAnimation::RebuildSpriteList() {
    if (!_Sprite) _Sprite = game_object().get_component<engine::SpriteWidget>();
    _SpriteNames.clear();
    if (!_Sprite) return;
    // The folder is taken from the widget's present sprite only while none is set, so later
    // rebuilds stay in the same folder.
    if (m_Atlas.empty() && !_Sprite->sprite.empty()) m_Atlas = folder_of(_Sprite->sprite);
    // With folder "ui/hero" and prefix "run_", names must start with "ui/hero/run_". An empty
    // prefix accepts the whole folder.
    const std::string start = m_Atlas.empty() ? m_Prefix : m_Atlas + "/" + m_Prefix;
    for (const std::string& name : sprites_in(m_Atlas))
        if (name.compare(0, start.size(), start) == 0) _SpriteNames.push_back(name);
    // The order is by character, so "run_10" comes before "run_2"; frame numbers need leading
    // zeros to play in sequence.
    std::sort(_SpriteNames.begin(), _SpriteNames.end());
    FixDeltas();
}

// An empty list is filled with the default time per frame. One this class filled in follows
// the frame count when it changes; an authored list that is short uses the default for the
// frames it lacks.
void SpriteAnimation::FixDeltas() {
    if (!m_FixedDeltas.empty() && m_AutoDeltas != m_FixedDeltas.size()) return;
    m_FixedDeltas.assign(_SpriteNames.size(), m_DefaultDelta);
    m_AutoDeltas = m_FixedDeltas.size();
}

// A negative frame turns into a huge index in the cast and so gets the default time as well.
float SpriteAnimation::DeltaOf(int frame) const {
    const auto i = static_cast<std::size_t>(frame);
    return i < m_FixedDeltas.size() ? m_FixedDeltas[i] : m_DefaultDelta;
}

void SpriteAnimation::on_start() {
    RebuildSpriteList();
    // An animation with a set ending has to reach it, so looping is turned off.
    if (m_LastFrameType != LastFrameType::Null) m_Loop = false;
    if (m_StartHide) Disappear();
    if (m_AutoPlay) Play(true);
}

void SpriteAnimation::Play(bool isForward) {
    _IsForward = isForward;
    RebuildSpriteList();
    invoke("Appear", m_Delay);
    _Active = true;
    // Counting from below zero holds the first frame through the delay: with a delay of 1 and a
    // frame time of 0.1, the first step comes after 1.1 s.
    _TempDelta = -m_Delay;
    const int count = static_cast<int>(_SpriteNames.size());
    if (isForward)
        _Index = m_StartFrame;
    else if (_Index == 0)
        _Index = count - 1;
    Show(_Index);
}

void SpriteAnimation::on_frame() {
    const int count = static_cast<int>(_SpriteNames.size());
    if (!_Active || count < 2 || m_FixedDeltas.size() < 2) return;
    _TempDelta += engine::Time::delta();
    if (_TempDelta <= DeltaOf(_Index)) return;
    // The time left over is dropped, so one call moves by a single frame however long the game
    // frame was.
    _TempDelta = 0;
    _Index += _IsForward ? 1 : -1;
    if (_Index >= count || _Index < 0) {
        // Stop puts frame 0 on the widget and Empty makes it transparent; otherwise the last frame
        // shown stays up.
        if (m_LastFrameType == LastFrameType::FirstFrame) Stop();
        if (m_LastFrameType == LastFrameType::Empty) SetAlpha(0);
        // Forwards starts over at the start frame; backwards wraps round to the last frame.
        _Index = _IsForward ? m_StartFrame : count - 1;
        _Active = m_Loop;
        // The index is already set for another run, but returning before Show leaves the ending on
        // screen.
        if (!m_Loop) return;
    }
    Show(_Index);
}

void SpriteAnimation::Show(int frame) {
    // Play can pass -1 here when the list is empty and played backwards, so bad indices are
    // ignored and the widget keeps its sprite.
    if (!_Sprite || frame < 0 || frame >= static_cast<int>(_SpriteNames.size())) return;
    _Sprite->sprite = _SpriteNames[static_cast<std::size_t>(frame)];
    if (!m_PixelPerfect) return;
    if (const engine::Sprite* s = _Sprite->current_sprite()) {
        _Sprite->width = static_cast<float>(s->pixels.width);
        _Sprite->height = static_cast<float>(s->pixels.height);
    }
}

void SpriteAnimation::Stop() {
    _Active = false;
    _Index = 0;
    Show(0);
}

// Unlike the form without a frame, this one also makes the widget opaque, so it brings back a
// hidden animation.
void SpriteAnimation::Stop(int frame) {
    _Active = false;
    _Index = frame;
    Show(frame);
    SetAlpha(1);
}

void SpriteAnimation::SetAlpha(float alpha) {
    if (_Sprite) _Sprite->color.a = alpha;
}

void SpriteAnimation::Appear() {
    SetAlpha(1);
}

void SpriteAnimation::Disappear() {
    SetAlpha(0);
}

using SpriteLastFrameType = SpriteAnimation::LastFrameType;
ENGINE_ENUM(SpriteLastFrameType, {"Null", SpriteLastFrameType::Null},
            {"Empty", SpriteLastFrameType::Empty}, {"FirstFrame", SpriteLastFrameType::FirstFrame});

ENGINE_COMPONENT(SpriteAnimation) {
    t.field("m_Delay", &SpriteAnimation::m_Delay);
    t.field("m_Prefix", &SpriteAnimation::m_Prefix);
    t.field("m_Loop", &SpriteAnimation::m_Loop);
    t.field("m_AutoPlay", &SpriteAnimation::m_AutoPlay);
    t.field("m_StartHide", &SpriteAnimation::m_StartHide);
    t.field("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect);
    t.field("m_LastFrameType", &SpriteAnimation::m_LastFrameType);
    t.field("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta);
    t.field("m_StartFrame", &SpriteAnimation::m_StartFrame);
    t.field("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas);
    t.field("_Sprite", &SpriteAnimation::_Sprite);
    t.field("_IsForward", &SpriteAnimation::_IsForward);
    // This name has to match the string that Play hands to invoke.
    t.method("Appear", &SpriteAnimation::Appear);
    t.method("Disappear", &SpriteAnimation::Disappear);
    t.method("Pause", &SpriteAnimation::Pause);
    t.method("EndPause", &SpriteAnimation::EndPause);
    t.method("RebuildSpriteList", &SpriteAnimation::RebuildSpriteList);
}

}  // namespace dinosea
