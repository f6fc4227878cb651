// The module object's own file path, read into a bounded buffer.
#include <gtest/gtest.h>

#include <string>

#include "com/com_module.h"

namespace {

TEST(ModuleFilePath, AnswersTheFileOrEmptyWhenTheBufferIsTooSmall) {
    const HINSTANCE own = com::com_module::current()->instance();
    ASSERT_EQ(GetModuleHandleW(nullptr), own);
    const std::wstring path = com::module_file_path(own);
    ASSERT_GT(path.size(), 20u);
    EXPECT_EQ(L"\\framework_tests.exe", path.substr(path.size() - 20));
    EXPECT_EQ(path, com::module_file_path(own, path.size() + 2));
    EXPECT_EQ(L"", com::module_file_path(own, 8)) << "a truncated path is no path";
}

}  // namespace
