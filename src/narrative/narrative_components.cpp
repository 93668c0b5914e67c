/*
 * Registers the narrative components by name, each with a function that fills its fields from a
 * template. The overload without arguments passes the process-wide registry to the other one,
 * once. Character intervals go through ReadInterval, which checks them before they reach the
 * component.
 */
#include "narrative/narrative_components.h"

#include <string>
#include <string_view>

#include "narrative/select_hint_controller.h"
#include "narrative/story_controller.h"
#include "narrative/text_controller.h"
#include "platform/component_registry.h"
#include "platform/ui_text.h"

namespace kuroha {
namespace {

using engine::FieldReader;

// 0 shows every line whole at once; a negative time has no meaning.
void ReadInterval(FieldReader& fields, float& out, const char* field = "intervalForCharacterDisplay") {
    // Starts from the present value, and out is written only after the check, so a missing or
    // rejected field leaves the component's default in place.
    float value = out;
    if (!fields.Read(field, value)) return;
    // Written as a negated comparison so that NaN is rejected too; value < 0 would let it through.
    if (!(value >= 0.0f)) {
        fields.Fail(field, "must not be negative, got " + std::to_string(value));
        return;
    }
    out = value;
}

}  // namespace

bool RegisterNarrativeComponents(engine::ComponentRegistry& registry) {
    bool ok = registry.RegisterType<StoryController>("StoryController", [](StoryController& viewer, FieldReader& fields) {
        fields.ReadComponentRef("uiText", viewer.uiText, "Text");
        ReadInterval(fields, viewer.intervalForCharacterDisplay);
        ReadInterval(fields, viewer.intervalForCharacterDisplayEN, "intervalForCharacterDisplayEN");
    });
    // The call stands to the left of && ok so that it runs even after an earlier registration
    // failed. With the operands swapped, one taken name would skip all the types after it.
    ok = registry.RegisterType<TextController>("TextController", [](TextController& typer, FieldReader& fields) {
        fields.Read("scenarios", typer.scenarios);
        fields.ReadComponentRef("uiText", typer.uiText, "Text");
        ReadInterval(fields, typer.intervalForCharacterDisplay);
    }) && ok;
    ok = registry.RegisterType<SelectHintController>(
        SelectHintController::kTypeName, [](SelectHintController& list, FieldReader& fields) {
            fields.ReadNodeRef("parentView", list.parentView);
            fields.ReadNodeRef("listParentView", list.listParentView);
            fields.ReadNodeRef("detailParentView", list.detailParentView);
            fields.ReadNodeRef("rowTemplate", list.rowTemplate);
            fields.ReadNodeRef("messageDialog2", list.messageDialog2);
            fields.ReadNodeRef("backButton", list.backButton);
        }) && ok;
    // Takes no fields from the template: hintIndex is assigned by SelectHintController when it
    // builds the rows.
    ok = registry.RegisterType<SelectHintButton>(SelectHintButton::kTypeName,
                                                 [](SelectHintButton&, FieldReader&) {}) && ok;
    return ok;
}

void RegisterNarrativeComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call made while registering returns at once. The result of the
    // other overload is not passed on.
    registered = true;
    RegisterNarrativeComponents(engine::GetComponentRegistry());
}

}  // namespace kuroha
