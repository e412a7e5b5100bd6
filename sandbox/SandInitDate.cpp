/*
 * Runs the tank scene from start to save. At the start one routine loops the music while another
 * reads the saved items and puts them back one per frame; CompleteRestore then sets restored_, and
 * until that moment Save refuses to write. The four item lists are the shared state: restoring
 * fills them, Save writes them out, and Forget and EvictOverCap take items off, the front counting
 * as the oldest. Certain whales also belong to a sound group, whose repeating call starts with its
 * first member and stops when the last one is forgotten.
 */
#include "sandbox/SandInitDate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Locale.h"
#include "engine/render/Camera.h"
#include "engine/storage/FileStore.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "sandbox/FirstMeauClick.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/MenuShow.h"
#include "sandbox/SandFinger.h"
#include "sandbox/TankGeometry.h"
#include "sandbox/WaterWaveEffect_L.h"

namespace dinosea {

using engine::GameObject;

namespace {

// Compares by address, and drops references to objects that are already gone in the same pass.
template <class List>
void Remove(List& list, const void* target) {
    std::erase_if(list, [&](const auto& r) { return !r || r.get() == target; });
}

}  // namespace

void SandInitDate::on_start() {
    App::MgrAudio().Play("amb_water", true, 1, 1);
    start_routine(IE_BgLoop());
    camLeftX = SandFinger::ScreenToWorld({0, 0}).x;
    if (GameObject* anchor = firstUI.get()) {
        auto p = anchor->transform().position();
        // The bar sits 4 units right of the screen's left edge, or 5.5 where Detection runs the
        // callback below. The callback uses the edge measured here and tests the bar again before
        // moving it.
        anchor->transform().set_position({camLeftX + 4, p.y, 0});
        engine::Ref<GameObject> bar = anchor;
        const float leftX = camLeftX;
        Detection::DetectionDeviceModel([bar, leftX] {
            if (!bar) return;
            auto q = bar->transform().position();
            bar->transform().set_position({leftX + 5.5f, q.y, 0});
        });
    }
    start_routine(LoadTiddle());
}

engine::Routine SandInitDate::IE_BgLoop() {
    auto& audio = App::MgrAudio();
    while (true) {
        // One round lasts 437 s: a 2 s pause, 100 s of the first piece, 15 s of quiet, 130 s of
        // the second, 15 s of quiet, then 175 s left for the third, which is played without
        // looping and so gets no Stop.
        co_await engine::wait_seconds(2);
        audio.Play("bgm_game", true, 0.6f, 1);
        co_await engine::wait_seconds(100);
        audio.Stop("bgm_game");
        co_await engine::wait_seconds(15);
        audio.Play("bgm2", true, 0.6f, 1);
        co_await engine::wait_seconds(130);
        audio.Stop("bgm2");
        co_await engine::wait_seconds(15);
        audio.Play("bgm", false, 0.25f, 1);
        co_await engine::wait_seconds(175);
    }
}

// --- save ---

SavedItem SandInitDate::SaveObject(GameObject& obj) const {
    SavedItem s;
    // m_currentId is the item's slot among its kind's templates. LoadObject finds the template by
    // this number and uses the saved name only in log lines, so reordering the templates would
    // change what an old save brings back.
    if (auto* item = obj.get_component<ItemCtr>()) {
        s.uniqueID = item->m_currentId;
        s.prefabLayer = item->lastOderSort;
        s.prefabMaxLayer = item->maxOderLayer;
    }
    s.prefabName = obj.name();
    s.prefabPosition = obj.transform().position();
    s.active = obj.active_self();
    return s;
}

std::vector<SavedKind> SandInitDate::TankKinds() const {
    auto kind = [&](const std::string& file, const char* tag, const ItemList& list) {
        SavedKind k{file, tag, {}};
        // An item already on its way out can still be in the list; saving it would bring it back
        // at the next start.
        for (const auto& r : list)
            if (r && !r->destroying()) k.items.push_back(SaveObject(*r));
        return k;
    };
    return {kind(tiddlerFile, "Tiddler", tiddlerList), kind(lunkerFile, "Lunker", lunkerList),
            kind(coralFile, "Coral", coratList), kind(decorateFile, "Decorate", decorateList)};
}

void SandInitDate::Save() {
    if (!restored_) {
        // The lists hold only what has come back so far: writing them would lose the rest.
        engine::Log::error(
            "The tank is still being put back; it is not saved, and the saved "
            "tank stays as it was");
        return;
    }
    // Comes before the write, so the controls are already off while the files are written. Nothing
    // in this method turns them on again, whether the write succeeds or not.
    LoadAnim();
    TankSaveFiles files(engine::FileStore::instance());
    const std::string err = files.Write(TankKinds());
    if (err.empty())
        engine::Log::info("Tank saved");
    else if (files.committed())
        engine::Log::error("The tank is saved but could not be put in place yet (" + err +
                           "); the next start finishes it and shows the new tank");
    else
        engine::Log::error("The tank could not be saved; the previous tank is kept: " + err);
}

void SandInitDate::LoadAnim() {
    if (entirBg) entirBg->set_active(true);
    isControl = false;
    isMenuControl = false;
    if (_ScrenceSliderCo) _ScrenceSliderCo->set_enabled(false);
    if (_MeunSliderCo) _MeunSliderCo->set_enabled(false);
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* wave = camera->game_object().get_component<WaterWaveEffect_L>())
            wave->set_enabled(false);
    const bool chinese =
        engine::Engine::current().service<engine::Locale>().language().code == "zh";
    GameObject* bg = chinese ? chiBg.get() : engBg.get();
    if (bg) bg->set_active(true);
    start_routine(LoopSprite(chinese ? chinaSaveSprite : engSaveSprite));
}

// The frames light up one after another and stay lit, then all go dark: three frames come on at 0,
// 0.2 and 0.4 s, go off at 0.6 s and start again at 0.8 s. The list is taken by value because the
// routine goes on after its caller has returned.
engine::Routine SandInitDate::LoopSprite(std::vector<engine::Ref<GameObject>> frames) {
    if (frames.empty()) co_return;
    while (true) {
        for (auto& f : frames) {
            if (f) f->set_active(true);
            co_await engine::wait_seconds(0.2f);
        }
        for (auto& f : frames)
            if (f) f->set_active(false);
        co_await engine::wait_seconds(0.2f);
    }
}

// --- restore ---

std::vector<SandInitDate::Kind> SandInitDate::RestoreOrder() {
    // The caps hold for a restored tank as well: a save made under a larger cap keeps its
    // newest fish.
    return {
        {&coralFile, "Coral", &coratList, coratePrefabs.get(), TankSaveFiles::kMaxItemsPerKind},
        {&decorateFile, "Decorate", &decorateList, decoratPrefabs.get(),
         TankSaveFiles::kMaxItemsPerKind},
        {&tiddlerFile, "Tiddler", &tiddlerList, tiddlePrefabs.get(), std::max(tiddlerSum - 1, 1)},
        {&lunkerFile, "Lunker", &lunkerList, lunkerPrefabs.get(), std::max(lunkerSum - 1, 1)}};
}

engine::Routine SandInitDate::LoadTiddle() {
    TankSaveFiles files(engine::FileStore::instance());
    // Has to come before the first Read: a save that was committed but not yet put in place is
    // finished here, and reading earlier would show the older tank.
    files.Recover({tiddlerFile, lunkerFile, coralFile, decorateFile});
    bool nothingSaved = true;
    for (const Kind& kind : RestoreOrder()) {
        std::vector<std::string> problems;
        const int templates = kind.templates ? static_cast<int>(kind.templates->child_count()) : 0;
        auto items = files.Read(*kind.file, kind.countTag, templates, problems);
        // A file that records items counts as a save even if none of them can be read, so a
        // damaged save does not bring up the tutorial.
        if (!items.empty() || files.StoredCount(*kind.file, kind.countTag) != 0)
            nothingSaved = false;
        for (const auto& p : problems) engine::Log::warning("Tank restore: " + p);
        // For fish, RestoreOrder sets the cap to one less than the sum, but at least 1. A
        // tiddlerSum of 20 gives 19, so 25 saved fish lose the first six, the oldest. The lower
        // limit also keeps the erase below inside the list.
        if (static_cast<int>(items.size()) > kind.restoreCap) {
            engine::Log::warning("Tank restore: " + *kind.file + " holds " +
                                 std::to_string(items.size()) + " items; the newest " +
                                 std::to_string(kind.restoreCap) + " are kept");
            items.erase(items.begin(), items.end() - kind.restoreCap);
        }
        for (const SavedItem& item : items) {
            LoadObject(item, kind.templates, *kind.list);
            co_await engine::next_frame();
        }
    }
    CompleteRestore(nothingSaved);
}

GameObject* SandInitDate::LoadObject(const SavedItem& saved, GameObject* pfab, ItemList& addlist) {
    engine::Log::info("Tank restore: " + saved.prefabName);
    // The slot comes from the save and may not fit the present templates; such an item is skipped
    // and its list stays unchanged.
    if (!pfab || saved.uniqueID < 0 || saved.uniqueID >= static_cast<int>(pfab->child_count()))
        return nullptr;
    GameObject* original = pfab->child(static_cast<std::size_t>(saved.uniqueID));
    GameObject* obj = GameObject::instantiate(*original, nullptr);
    obj->set_name(original->name());
    auto* item = obj->get_component<ItemCtr>();
    if (!item) {
        engine::Log::warning("Tank restore: template " + original->name() + " is no tank item");
        GameObject::destroy(obj);
        return nullptr;
    }
    // This and the fields below are set before set_DragType, because the landing code reads them:
    // OnPlane looks here for the sound switch, and DropDestory spares the item only while
    // isRestoring is set.
    item->_SandInitData = this;
    // Every listed item is in the tank; one stored as inactive could never be placed.
    if (!saved.active) engine::Log::warning("Tank restore: " + saved.prefabName + " was inactive");
    item->m_currentId = saved.uniqueID;
    item->isIinitArrayId = true;
    item->lastOderSort = saved.prefabLayer;
    item->maxOderLayer = saved.prefabMaxLayer;
    // Fish resting or walking on the floor do not glide about.
    item->isSwimming = item->_fishSwimType == ItemCtr::fishSwimType::horizontalSwim;
    item->isRestoring = true;
    obj->transform().set_position({saved.prefabPosition.x, saved.prefabPosition.y, 0});
    for (GameObject* c : obj->children()) c->set_layer(0);
    obj->set_layer(0);
    const bool fallsToLand = item->IsCoralLike() || item->IsFloorFish();
    const bool onBand =
        TankGeometry::DropPlaneY({saved.prefabPosition.x, saved.prefabPosition.y}, false).onBand;
    if (fallsToLand && !onBand) {
        // Saved while held or falling: it falls again and lands as it would have.
        item->set_DragType(ItemCtr::DragType::onSceneDraging);
        if (auto* body = obj->get_component<engine::Body>())
            body->set_constraints(engine::Constraints::freeze_rotation);
    } else {
        item->set_DragType(ItemCtr::DragType::onPlane);
    }
    addlist.emplace_back(obj);
    return obj;
}

void SandInitDate::CompleteRestore(bool nothingSaved) {
    // From here on a placement may send items away again. The flags are cleared before restored_
    // is set, which is what lets Save write the lists.
    for (ItemList* list : {&coratList, &decorateList, &tiddlerList, &lunkerList})
        for (auto& r : *list)
            if (auto* item = r ? r->get_component<ItemCtr>() : nullptr) item->isRestoring = false;
    restored_ = true;
    FadeScene::FadeIn();
    MenuShow* bar = menuShow.get();
    if (bar && !bar->_FirstMeauClicks.empty() && bar->_FirstMeauClicks.front())
        bar->_FirstMeauClicks.front()->ShowMenu();
    invoke("StartBarReveal", 0.4f);
    if (nothingSaved) start_routine(IE_Tutorial());
}

// The finger guide appears after 2 s and the menu opens at 3.5 s. isControl stays off here;
// EndTutorial leads to OpenAllControl, which turns it on together with both sliders.
engine::Routine SandInitDate::IE_Tutorial() {
    isOpenTutorial = true;
    isControl = false;
    isMenuControl = false;
    if (_ScrenceSliderCo) _ScrenceSliderCo->set_enabled(false);
    co_await engine::wait_seconds(2);
    if (_fingerGuide1) _fingerGuide1->set_active(true);
    co_await engine::wait_seconds(1.5f);
    OpenMenuControl();
}

void SandInitDate::StartBarReveal() {
    if (menuShow) menuShow->ShowMenu();
    // Switched on only now, so that restored items which landed earlier did so without the sounds
    // in OnPlane.
    isOpenDownAudio = true;
}

void SandInitDate::OpenMenuControl() {
    isMenuControl = true;
    engine::Log::info("Open menu control ");
}

void SandInitDate::OpenControl() {
    isControl = true;
    engine::Log::info("Open");
}

void SandInitDate::EndTutorial() {
    if (_fingerGuide2) GameObject::destroy(_fingerGuide2.get());
    isOpenTutorial = false;
    invoke("OpenAllControl", 0.1f);
}

void SandInitDate::OpenAllControl() {
    isMenuControl = true;
    isControl = true;
    if (_ScrenceSliderCo) _ScrenceSliderCo->set_enabled(true);
    if (_MeunSliderCo) _MeunSliderCo->set_enabled(true);
}

// --- population ---

void SandInitDate::Forget(ItemCtr& item) {
    GameObject* obj = &item.game_object();
    switch (item._KindType()) {
        case ItemCtr::kindType::coral:
            Remove(coratList, obj);
            break;
        case ItemCtr::kindType::decoration:
            Remove(decorateList, obj);
            break;
        case ItemCtr::kindType::tiddler:
            Remove(tiddlerList, obj);
            break;
        case ItemCtr::kindType::lunker: {
            Remove(lunkerList, obj);
            int limit = 0;
            const char* method = nullptr;
            float first = 0, every = 0;
            if (WhaleGroup* group = GroupOf(item.m_currentId, limit, method, first, every)) {
                // Membership is looked up before the removal. A whale that never joined, or was
                // already pushed out, must not cancel the group's call; only the departure of a
                // real member that leaves the group empty does.
                const bool member = std::any_of(group->begin(), group->end(),
                                                [&](const auto& r) { return r.get() == &item; });
                Remove(*group, &item);
                if (member && group->empty()) PriLunkCancleAudio(method);
            }
            break;
        }
        case ItemCtr::kindType::food:
            break;
    }
}

void SandInitDate::EvictOverCap(ItemList& list, int cap) {
    // Makes room for one more: with a cap of 20, a list of 20 is cut to 19. The second condition
    // keeps the last item even when the cap is 1 or less.
    while (static_cast<int>(list.size()) >= cap && list.size() > 1) {
        auto oldest = list.front();
        auto* item = oldest ? oldest->get_component<ItemCtr>() : nullptr;
        if (!item) {
            list.erase(list.begin());
            continue;
        }
        item->set_DragType(ItemCtr::DragType::destroy);
        // Sending the item away may already have taken it off the list. Erasing the front without
        // this test could then drop the next item, still alive in the tank; without the erase, an
        // item still at the front would keep the loop going for ever.
        if (!list.empty() && list.front() == oldest) list.erase(list.begin());
    }
}

// Maps a template slot to its sound group, the member limit, the method to call by name and its
// timing. A limit of 0 means no limit. For a slot in no group it returns null and leaves the out
// values as they were.
SandInitDate::WhaleGroup* SandInitDate::GroupOf(int slot, int& limit, const char*& method,
                                                float& first, float& every) {
    auto in = [slot](std::initializer_list<int> slots) {
        return std::find(slots.begin(), slots.end(), slot) != slots.end();
    };
    if (in({2, 8, 9, 14, 20, 21})) {
        limit = 0, method = "OtherWhaleAudio", first = 7, every = 41;
        return &otherWhale;
    }
    if (in({1, 13})) {
        limit = 5, method = "KillerWhaleAudio", first = 5, every = 37;
        return &killerWhale;
    }
    if (in({4, 16})) {
        limit = 5, method = "BlueWhaleAudio", first = 11, every = 34;
        return &buleWhale;
    }
    return nullptr;
}

void SandInitDate::JoinWhaleGroup(ItemCtr& whale) {
    int limit = 0;
    const char* method = nullptr;
    float first = 0, every = 0;
    WhaleGroup* group = GroupOf(whale.m_currentId, limit, method, first, every);
    if (!group) return;
    group->emplace_back(&whale);
    if (limit > 0 && static_cast<int>(group->size()) > limit) {
        engine::Ref<ItemCtr> oldest = group->front();
        // With a limit of 5 the sixth whale pushes out the first. It leaves the group before it is
        // sent away, so a Forget that follows no longer finds it as a member.
        group->erase(group->begin());
        if (oldest) oldest->set_DragType(ItemCtr::DragType::destroy);
    }
    // Only the first member starts the call; starting it for later ones too would ask for a second
    // repeating call beside the first.
    if (group->size() == 1) PriLunkPlayAudio(method, first, every);
}

void SandInitDate::PriLunkPlayAudio(const std::string& wayname, float time, float repeat) {
    invoke_repeating(wayname, time, repeat);
}

void SandInitDate::PriLunkCancleAudio(const std::string& wayname) {
    cancel_invoke(wayname);
}

void SandInitDate::BlueWhaleAudio() {
    // The group can be empty when the timer fires, since the call is cancelled only through
    // Forget.
    if (!buleWhale.empty())
        App::MgrAudio().RandomPlay({"6_amb_whale1", "6_amb_whale2", "6_amb_whale3"}, false);
}

void SandInitDate::KillerWhaleAudio() {
    if (!killerWhale.empty())
        App::MgrAudio().RandomPlay({"6_amb_tshark1", "6_amb_tshark2", "6_amb_tshark3"}, false);
}

void SandInitDate::OtherWhaleAudio() {
    if (!otherWhale.empty())
        App::MgrAudio().RandomPlay({"6_amb_dol1", "6_amb_dol2", "6_amb_dol3"}, false);
}

ENGINE_COMPONENT(SandInitDate) {
    t.field("tiddlerFile", &SandInitDate::tiddlerFile);
    t.field("lunkerFile", &SandInitDate::lunkerFile);
    t.field("coralFile", &SandInitDate::coralFile);
    t.field("decorateFile", &SandInitDate::decorateFile);
    t.field("firstUI", &SandInitDate::firstUI);
    t.field("camLeftX", &SandInitDate::camLeftX);
    t.field("lunkerSum", &SandInitDate::lunkerSum);
    t.field("tiddlerSum", &SandInitDate::tiddlerSum);
    t.field("tiddlePrefabs", &SandInitDate::tiddlePrefabs);
    t.field("lunkerPrefabs", &SandInitDate::lunkerPrefabs);
    t.field("coratePrefabs", &SandInitDate::coratePrefabs);
    t.field("decoratPrefabs", &SandInitDate::decoratPrefabs);
    t.field("chinaSaveSprite", &SandInitDate::chinaSaveSprite);
    t.field("engSaveSprite", &SandInitDate::engSaveSprite);
    t.field("chiBg", &SandInitDate::chiBg);
    t.field("engBg", &SandInitDate::engBg);
    t.field("entirBg", &SandInitDate::entirBg);
    t.field("menuShow", &SandInitDate::menuShow);
    t.field("_fingerGuide1", &SandInitDate::_fingerGuide1);
    t.field("_fingerGuide2", &SandInitDate::_fingerGuide2);
    t.field("_ScrenceSliderCo", &SandInitDate::_ScrenceSliderCo);
    t.field("_MeunSliderCo", &SandInitDate::_MeunSliderCo);
    t.field("isControl", &SandInitDate::isControl);
    t.field("isMenuControl", &SandInitDate::isMenuControl);
    t.field("isOpenDownAudio", &SandInitDate::isOpenDownAudio);
    t.field("isOpenTutorial", &SandInitDate::isOpenTutorial);
    t.method("Save", &SandInitDate::Save);
    // The whale methods are started by these strings through GroupOf, and OpenAllControl and
    // StartBarReveal through invoke. Renaming one means changing its entry here and the string at
    // the call together.
    t.method("BlueWhaleAudio", &SandInitDate::BlueWhaleAudio);
    t.method("KillerWhaleAudio", &SandInitDate::KillerWhaleAudio);
    t.method("OtherWhaleAudio", &SandInitDate::OtherWhaleAudio);
    t.method("OpenAllControl", &SandInitDate::OpenAllControl);
    t.method("OpenControl", &SandInitDate::OpenControl);
    t.method("StartBarReveal", &SandInitDate::StartBarReveal);
}

}  // namespace dinosea
