#pragma once
// The key-event rows the scene runs and the tools reason about: key_events::Rows() and FindRow()
// over the content table "keyevents", read by the data layer (data/key_event_table.h).
#include "data/key_event_table.h"
