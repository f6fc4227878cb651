// Record graphs for the tests: one that holds every record kind with every scalar filled.
#pragma once
#include "defser_testing.h"

namespace defser_test {

class GraphTest : public DefSerTest {
protected:
    // A filled record of `kind`.
    hostcom::ref<IDispatch> filled(const std::wstring& kind);
    // A Material with a physical body whose maps hold an image file and every procedural kind
    // (with parameters of every value kind and a sub-texture slot).
    hostcom::ref<IDispatch> physicalMaterial();
    // A Material with a shader body holding a shader record of kind 1 to 7.
    hostcom::ref<IDispatch> shaderMaterial(int kind);

    int seed_ = 0;
};

}  // namespace defser_test
