/*
 * Three plain structs and, for each, a JsonRecord specialisation whose fields() ties a JSON key to
 * a member pointer. Message holds a Colour and a list of Items, so mapping one goes through the
 * mappings of the other two. Several defaults differ from zero, so a value left alone can be told
 * from one set to 0.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"

// Records in the shape of the ad configuration: nested records, lists and every field type.
namespace test_support {

struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
};

struct Item {
    int AppID = 0;
    std::string StoreAdd;
    bool RandomAd = false;
    float Scale = 1;
};

struct Message {
    int Type = -1;
    Colour BGColor;
    std::vector<int> StoreList = {42};
    std::vector<Item> ADItemMessages;
    std::uint8_t Small = 9;
};

}  // namespace test_support

template <>
struct engine::JsonRecord<test_support::Colour> {
    static void fields(JsonFields<test_support::Colour>& f) {
        f.field("r", &test_support::Colour::r);
        f.field("g", &test_support::Colour::g);
        f.field("b", &test_support::Colour::b);
        f.field("a", &test_support::Colour::a);
    }
};

template <>
struct engine::JsonRecord<test_support::Item> {
    static void fields(JsonFields<test_support::Item>& f) {
        f.field("AppID", &test_support::Item::AppID);
        f.field("StoreAdd", &test_support::Item::StoreAdd);
        f.field("RandomAd", &test_support::Item::RandomAd);
        f.field("Scale", &test_support::Item::Scale);
    }
};

// The struct and this list are not tied together by the compiler: a member added to Message stays
// unmapped until it gets a line here.
template <>
struct engine::JsonRecord<test_support::Message> {
    static void fields(JsonFields<test_support::Message>& f) {
        f.field("Type", &test_support::Message::Type);
        f.field("BGColor", &test_support::Message::BGColor);
        f.field("StoreList", &test_support::Message::StoreList);
        f.field("ADItemMessages", &test_support::Message::ADItemMessages);
        f.field("Small", &test_support::Message::Small);
    }
};
