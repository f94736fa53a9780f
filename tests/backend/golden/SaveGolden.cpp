// Golden bodies of the versioned cloud save: save (80), batch save (81) and load (82).
#include "Golden.h"
#include "backend/messages/SaveMessages.h"

namespace {
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::DeviceType;

// Builds the save record that the save, batch save and load samples share, so a change here alters
// three golden files at once. Its data is JSON text inside a string, and the registrations below
// show the record only as `data:map`, which leaves its inner keys to the byte comparison.
SavedDataVersioned Sample() {
    SavedDataVersioned d;
    d.id = "dev-1";
    d.data = "{\"LevelDC\":\"12\"}";
    d.version = 3;
    return d;
}

VOIDRUSH_GOLDEN(SaveGameVersionedRequest, "save_versioned_request", "type:int data:map deviceType:int",
                m.data = Sample(), m.deviceType = DeviceType::ANDROID);
// FACEBOOK goes out as the number 3.
VOIDRUSH_GOLDEN(SaveGameVersionedBatchRequest, "save_versioned_batch_request", "type:int data:map deviceType:int",
                m.data = Sample(), m.deviceType = DeviceType::FACEBOOK);
// One response type has two registrations, each with its own stem. A refusal carries save text in
// `data`, while the accepted answer below has nil at the same key.
VOIDRUSH_GOLDEN(SaveGameVersionedResponse, "save_versioned_response_refused",
                "status:int version:int accepted:bool data:str", m.version = 4, m.accepted = false,
                m.data = "{\"LevelDC\":\"30\"}");
VOIDRUSH_GOLDEN(SaveGameVersionedResponse, "save_versioned_response_accepted",
                "status:int version:int accepted:bool data:nil", m.version = 4, m.accepted = true);
VOIDRUSH_GOLDEN(LoadGameVersionedRequest, "load_versioned_request", "type:int id:str deviceType:int version:int",
                m.id = "g-42", m.deviceType = DeviceType::WINDOW, m.version = 0);
VOIDRUSH_GOLDEN(LoadGameVersionedResponse, "load_versioned_response", "status:int data:map outdated:bool",
                m.data = Sample());
// With no fill statements the sample is a default response: the missing save is written as nil,
// and all three keys are still present.
VOIDRUSH_GOLDEN(LoadGameVersionedResponse, "load_versioned_response_none", "status:int data:nil outdated:bool");
}  // namespace
