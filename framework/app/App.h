#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/app/BuildTypes.h"

namespace dinosea {

class MgrTool;
class MgrData;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;

// The application root: made on first use from the template "App", it survives every scene
// change and owns the framework's managers. Scripts reach a manager only through the static
// accessors here; the first call boots everything.
class App : public engine::Component {
  public:
    // Configuration, set on the template.
    engine::Prefab _GestureInput;
    ExportType _ExportType = ExportType::GoogleFree;
    AssetType _AssetType = AssetType::Resource;
    int _AppID = 0;
    std::string _RateUrlApplePay;
    std::string _RateUrlGoogleFree;
    std::string _RateUrlAmazonFree;
    std::string _RateUrlHuaWeiFree;
    std::string _RateUrlGooglePaid;
    std::string _RateUrlAmazonPaid;
    std::string _RateUrlHuaWeiPaid;

    // True on the first launch after installation.
    static bool FirstRun;

    static App& MgrConfig();
    static bool CheckPreExist();
    static dinosea::MgrTool& MgrTool();
    static dinosea::MgrData& MgrData();
    static dinosea::MgrResource& MgrResource();
    static dinosea::MgrBundle& MgrBundle();
    static dinosea::MgrAudio& MgrAudio();
    static dinosea::MgrPrefab& MgrPrefab();
    static dinosea::MgrLevel& MgrLevel();

    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);
    // Log text the platform side delivers.
    static void HWDebug(const std::string& text);

    // Finds the manager of type T under `parent`, or makes one on a child named after the type.
    template <class T>
    static T* CreateMgr(engine::GameObject& parent, const char* type_name) {
        if (T* found = parent.get_component_in_children<T>()) return found;
        engine::GameObject* holder = engine::GameObject::create(type_name, &parent);
        return holder->add_component<T>();
    }

    void on_create() override;

  private:
    void InitPlugins();
    void InitMgr();
    void InitFPS();
    void CheckFirstRun();
    void HWCheckUpdate();
};

}  // namespace dinosea
