#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "framework/app/BuildTypes.h"

namespace dinosea {

// The store an edition sells through; ads, links and lists come per store.
enum class AdStore { Google, Amazon, HuaWei, Apple };
AdStore StoreOf(ExportType edition);

// The ad server's configuration, mapped key by key (names are case-sensitive).
struct AdColor {
    int r = 0, g = 0, b = 0, a = 0;
};

struct AdItemMessage {
    int AppID = 0;
    std::string Name;
    int SortID = 0;
    bool RandomAd = false;
    std::string IcoName;
    std::string AppleAdd;
    std::string GoogleAdd;
    std::string AmazonAdd;
    std::string HuaWeiAdd;
    std::string OthersAdd;
    std::string TitleButtonTexNameEn;
    std::string TitleButtonTexNameCn;
    std::string BigAdTexNameEn;
    std::string BigAdTexNameCn;
    int BigAdTexHeightEn = 0;
    int BigAdTexHeightCn = 0;

    // The store link for an edition.
    const std::string& Link(ExportType edition) const;
    const std::string& IconName(bool chinese) const {
        return chinese ? TitleButtonTexNameCn : TitleButtonTexNameEn;
    }
    const std::string& TileName(bool chinese) const {
        return chinese ? BigAdTexNameCn : BigAdTexNameEn;
    }
    int TileHeight(bool chinese) const { return chinese ? BigAdTexHeightCn : BigAdTexHeightEn; }
};

struct AdMessage {
    int Type = 0;
    AdColor BGColor;
    int AppMaxNum = 0;
    int GoogleMaxNum = 0;
    int AmazonMaxNum = 0;
    int HuaWeiMaxNum = 0;
    int OthersMaxNum = 0;
    std::vector<int> GoogleList;
    std::vector<int> AppleList;
    std::vector<int> AmazonList;
    std::vector<int> HuaWeiList;
    std::vector<int> OthersList;
    std::vector<AdItemMessage> ADItemMessages;

    const std::vector<int>& List(ExportType edition) const;
    int MaxNum(ExportType edition) const;
};

// The configuration in `text`, or nothing (with the reasons logged) when it is not a JSON
// object or a field has the wrong type: a half-read configuration could send the player to
// the wrong place, so the previous one is kept instead.
std::optional<AdMessage> ReadAdMessage(const std::string& text, const std::string& origin);

}  // namespace dinosea

template <>
struct engine::JsonRecord<dinosea::AdColor> {
    static void fields(JsonFields<dinosea::AdColor>& f);
};
template <>
struct engine::JsonRecord<dinosea::AdItemMessage> {
    static void fields(JsonFields<dinosea::AdItemMessage>& f);
};
template <>
struct engine::JsonRecord<dinosea::AdMessage> {
    static void fields(JsonFields<dinosea::AdMessage>& f);
};
