/*
 * Registers the control in the model's folder and keeps the result, so a loaded control stays
 * loaded.
 */
#include "registrar_model.h"

namespace glyphfeed {

std::optional<RegistrarMessage> RegistrarModel::registerControl(const char* fileName)
{
    registration_ = registerControlAt(controlPath(controlDirectory_, fileName));
    if (!registration_->failed())
        return std::nullopt;
    return RegistrarMessage{kRegistrationFailedText, failureDetail(*registration_), failureReport(*registration_)};
}

void RegistrarModel::failureShown()
{
    // Before registerControl has run there is nothing to unload.
    if (registration_)
        unloadIfEntryFailed(*registration_);
}

}  // namespace glyphfeed
