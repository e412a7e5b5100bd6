/*
 * Registers the recorder by name so scene data can create it and set its two fields.
 */
#include "HookRecorder.h"

#include "engine/core/TypeRegistry.h"

ENGINE_COMPONENT_NAMED(test_support::HookRecorder, "HookRecorder", HookRecorder) {
    t.field("label", &test_support::HookRecorder::label);
    t.field("record_steps", &test_support::HookRecorder::record_steps);
}
