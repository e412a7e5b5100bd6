/*
 * Turns the ad server's JSON text into an AdMessage and picks from it the parts that belong to one
 * store. Text goes through ReadAdMessage, which uses the key tables at the end to fill the record
 * and hands it on only if the reader reported nothing wrong. Link, List and MaxNum then reduce an
 * edition to its store through StoreOf, so free and paid editions of one store get the same
 * answers.
 */
#include "frontend/ads/AdMessage.h"

#include "engine/core/Log.h"

namespace dinosea {

// Having no default case lets a compiler warn when an edition is added but not mapped here. A
// value that matches no case is treated as Apple.
AdStore StoreOf(ExportType e) {
    switch (e) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return AdStore::Google;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return AdStore::Amazon;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return AdStore::HuaWei;
        case ExportType::ApplePay:
            return AdStore::Apple;
    }
    return AdStore::Apple;
}

// Returns a reference into this record, so it must not be kept longer than the record. Apple
// leaves the switch by break and shares the last return with unmatched values.
const std::string& AdItemMessage::Link(ExportType edition) const {
    switch (StoreOf(edition)) {
        case AdStore::Google:
            return GoogleAdd;
        case AdStore::Amazon:
            return AmazonAdd;
        case AdStore::HuaWei:
            return HuaWeiAdd;
        case AdStore::Apple:
            break;
    }
    return AppleAdd;
}

const std::vector<int>& AdMessage::List(ExportType edition) const {
    switch (StoreOf(edition)) {
        case AdStore::Google:
            return GoogleList;
        case AdStore::Amazon:
            return AmazonList;
        case AdStore::HuaWei:
            return HuaWeiList;
        case AdStore::Apple:
            break;
    }
    return AppleList;
}

// Apple editions read AppMaxNum, whose name does not follow the pattern of the other stores.
int AdMessage::MaxNum(ExportType edition) const {
    switch (StoreOf(edition)) {
        case AdStore::Google:
            return GoogleMaxNum;
        case AdStore::Amazon:
            return AmazonMaxNum;
        case AdStore::HuaWei:
            return HuaWeiMaxNum;
        case AdStore::Apple:
            break;
    }
    return AppMaxNum;
}

// Fails in two stages: error rejects the text as a whole, problems lists faults found in it. A
// single problem is enough to drop the whole record.
std::optional<AdMessage> ReadAdMessage(const std::string& text, const std::string& origin) {
    auto read = engine::read_json_record<AdMessage>(text, origin);
    if (!read.error.empty()) {
        engine::Log::warning("Ad configuration not used: " + read.error);
        return std::nullopt;
    }
    if (!read.problems.empty()) {
        std::string list;
        // Joins the problems into one log line: "x" and "y" become "x; y", with no separator
        // before the first.
        for (const auto& p : read.problems) list += (list.empty() ? "" : "; ") + p;
        engine::Log::warning("Ad configuration not used: " + origin + ": " + list);
        return std::nullopt;
    }
    return read.record;
}

}  // namespace dinosea

void engine::JsonRecord<dinosea::AdColor>::fields(JsonFields<dinosea::AdColor>& f) {
    f.field("r", &dinosea::AdColor::r);
    f.field("g", &dinosea::AdColor::g);
    f.field("b", &dinosea::AdColor::b);
    f.field("a", &dinosea::AdColor::a);
}

// The quoted keys are the contract with the server's JSON. A member can be renamed freely, but its
// key must stay as the server writes it.
void engine::JsonRecord<dinosea::AdItemMessage>::fields(JsonFields<dinosea::AdItemMessage>& f) {
    using R = dinosea::AdItemMessage;
    f.field("AppID", &R::AppID);
    f.field("Name", &R::Name);
    f.field("SortID", &R::SortID);
    f.field("RandomAd", &R::RandomAd);
    f.field("IcoName", &R::IcoName);
    f.field("AppleAdd", &R::AppleAdd);
    f.field("GoogleAdd", &R::GoogleAdd);
    f.field("AmazonAdd", &R::AmazonAdd);
    f.field("HuaWeiAdd", &R::HuaWeiAdd);
    f.field("OthersAdd", &R::OthersAdd);
    f.field("TitleButtonTexNameEn", &R::TitleButtonTexNameEn);
    f.field("TitleButtonTexNameCn", &R::TitleButtonTexNameCn);
    f.field("BigAdTexNameEn", &R::BigAdTexNameEn);
    f.field("BigAdTexNameCn", &R::BigAdTexNameCn);
    f.field("BigAdTexHeightEn", &R::BigAdTexHeightEn);
    f.field("BigAdTexHeightCn", &R::BigAdTexHeightCn);
}

// BGColor and ADItemMessages are records themselves and are read through the two tables above.
void engine::JsonRecord<dinosea::AdMessage>::fields(JsonFields<dinosea::AdMessage>& f) {
    using R = dinosea::AdMessage;
    f.field("Type", &R::Type);
    f.field("BGColor", &R::BGColor);
    f.field("AppMaxNum", &R::AppMaxNum);
    f.field("GoogleMaxNum", &R::GoogleMaxNum);
    f.field("AmazonMaxNum", &R::AmazonMaxNum);
    f.field("HuaWeiMaxNum", &R::HuaWeiMaxNum);
    f.field("OthersMaxNum", &R::OthersMaxNum);
    f.field("GoogleList", &R::GoogleList);
    f.field("AppleList", &R::AppleList);
    f.field("AmazonList", &R::AmazonList);
    f.field("HuaWeiList", &R::HuaWeiList);
    f.field("OthersList", &R::OthersList);
    f.field("ADItemMessages", &R::ADItemMessages);
}
