// fontpush's system half on Windows: what the error of a port that did not open means.
#include "device_error.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace glyphfeed {

namespace {

TEST(DeviceError, AMissingPortIsMissing)
{
    EXPECT_EQ(classifyDeviceError(ERROR_FILE_NOT_FOUND), DeviceError::Missing);
    EXPECT_EQ(classifyDeviceError(ERROR_PATH_NOT_FOUND), DeviceError::Missing);
}

TEST(DeviceError, APortHeldElsewhereIsBusy)
{
    EXPECT_EQ(classifyDeviceError(ERROR_ACCESS_DENIED), DeviceError::Busy);
    EXPECT_EQ(classifyDeviceError(ERROR_SHARING_VIOLATION), DeviceError::Busy);
    EXPECT_EQ(classifyDeviceError(ERROR_INVALID_PARAMETER), DeviceError::Other);
}

} // namespace

}  // namespace glyphfeed
