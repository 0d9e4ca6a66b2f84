// What an operating-system error means: the Windows codes the program meets,
// natively errno, and the code that each fault is carried as.
#include "framework/portable/os_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(OsError, WindowsCodesAndErrnoMeanOneFaultEach) {
    struct Case {
        long windows;
        int posix;  // 0: none natively
        OsFault fault;
    };
    const Case cases[] = {
        {0, 0, OsFault::none},          {2, ENOENT, OsFault::noFile},        {3, ENOTDIR, OsFault::noFolder},
        {5, EACCES, OsFault::denied},   {19, EROFS, OsFault::readOnlyFileSystem},
        {32, EBUSY, OsFault::sharing},  {33, 0, OsFault::locked},             {112, ENOSPC, OsFault::noSpace},
        {223, EFBIG, OsFault::tooLarge}, {109, EPIPE, OsFault::pipeClosed},   {87, EINVAL, OsFault::other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OsFaultOfWindowsError(c.windows), c.fault) << c.windows;
#ifndef _WIN32
        if (c.posix != 0 || c.fault == OsFault::none) {
            EXPECT_EQ(OsFaultOfErrno(c.posix), c.fault) << c.posix;
        }
#endif
        // The code a fault is carried as means that fault again.
        if (c.fault != OsFault::other) {
            EXPECT_EQ(OsFaultOfWindowsError(WindowsErrorOf(c.fault)), c.fault) << c.windows;
        }
    }
    EXPECT_TRUE(IsHeldFault(OsFault::sharing) && IsHeldFault(OsFault::locked) && !IsHeldFault(OsFault::denied));
    EXPECT_STREQ(DescribeOsFault(OsFault::noSpace), "no space left on the device");
    EXPECT_EQ(DescribeOsFault(OsFault::other), nullptr);
}

}  // namespace
