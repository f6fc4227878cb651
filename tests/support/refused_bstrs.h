// BSTR allocations of a module that fail on purpose: for the scope, SysAllocString and
// SysAllocStringLen as the module calls them (through its import table) answer null for each
// text the test refuses, and allocate every other text as usual. One scope at a time.
#pragma once
#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

namespace testing_support {

class refused_bstrs {
public:
    refused_bstrs(HMODULE module, std::function<bool(std::wstring_view)> refuses);
    ~refused_bstrs();
    refused_bstrs(const refused_bstrs&) = delete;
    refused_bstrs& operator=(const refused_bstrs&) = delete;

    // How many allocations the scope has refused so far.
    int refused() const { return refused_; }
    bool refuse(std::wstring_view text);

private:
    std::function<bool(std::wstring_view)> refuses_;
    std::vector<std::pair<void**, void*>> patched_;  // slot and the address it held
    int refused_ = 0;
};

}  // namespace testing_support
