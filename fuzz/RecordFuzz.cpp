// Downloaded configuration text read into records: nested records, lists and every field type.
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "tests/engine/storage/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = engine::read_json_record<test_support::Message>(
        std::string(reinterpret_cast<const char*>(data), size), "AdConfig.json");
    if (result.record.has_value() == !result.error.empty()) __builtin_trap();
    return 0;
}
