/*
 * Runs every control case through the model alone: a message comes only on failure, a failed
 * control is released only after failureShown, and destroying the model releases the control in
 * every case.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "control_cases.h"
#include "registrar_model.h"
#include "scratch_directory.h"

namespace glyphfeed {

class RegistrarModelRun : public testing::TestWithParam<ControlCase> {};

// The dialog's initialisation: registration, the message only for a failure, shown while the control
// is still loaded, and then a control whose entry failed unloaded.
TEST_P(RegistrarModelRun, SaysOnlyAFailureAndUnloadsAFailedEntryOnlyAfterItWasShown)
{
    const ControlCase& controlCase = GetParam();
    const ScratchDirectory directory("ctlsetup-test");
    const std::filesystem::path control = placeControl(controlCase, directory.path());
    {
        // Scoped so the last check can observe the library after the model is destroyed.
        RegistrarModel model(directory.path().string());
        EXPECT_FALSE(model.registered());

        const std::optional<RegistrarMessage> message = model.registerControl(kControlFileName);
        ASSERT_EQ(message.has_value(), controlCase.expectsMessage());
        if (message) {
            EXPECT_EQ(message->text, "控件注册失败,通讯屏软件不能正常执行!");
            EXPECT_EQ(message->reason, expectedDetail(controlCase, control));
            EXPECT_EQ(message->standardError, expectedReport(controlCase, control));
        }
        EXPECT_EQ(model.registered(), !controlCase.expectsMessage());
        // Before failureShown, whether the control is loaded depends only on whether the case
        // placed a library, not on what its entry returned.
        EXPECT_EQ(isLoaded(control), controlCase.placed == ControlCase::Placed::Library);

        // Only after this call may a failed control be unloaded; staysLoaded tells which cases
        // keep it.
        model.failureShown();
        EXPECT_EQ(isLoaded(control), controlCase.staysLoaded());
        EXPECT_EQ(entryCalls(control), controlCase.entryCalls);
    }
    EXPECT_FALSE(isLoaded(control)) << "the control is held as long as the model";
}

INSTANTIATE_TEST_SUITE_P(Controls, RegistrarModelRun, testing::ValuesIn(controlCases()),
                         [](const testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

}  // namespace glyphfeed
