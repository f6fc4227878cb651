// Class objects. Both kinds are cached by the class-object map and hold no module lock of their
// own while only the cache refers to them; LockServer locks the module.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include "com_ptr.h"
#include "object.h"

namespace com {

using creator_fn = HRESULT (*)(void* pv, REFIID iid, void** out);

// A new instance per request; an aggregated one when a controlling object is named.
template <class T>
class class_factory final : public object<class_factory<T>, IClassFactory> {
public:
    static constexpr lock_policy kLockPolicy = lock_policy::while_shared;
    static const qi_entry interface_map[];

    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return T::create_instance(outer, iid, out);
    }
    STDMETHOD(LockServer)(BOOL lock) noexcept override {
        lock ? module_lock() : module_unlock();
        return S_OK;
    }
};

template <class T>
const qi_entry class_factory<T>::interface_map[] = {entry<class_factory<T>, IClassFactory>(), {}};

// One shared instance, made at the first request under the factory's own critical section. A
// failed creation is remembered and answered to every later request.
template <class T>
class singleton_factory final : public object<singleton_factory<T>, IClassFactory> {
public:
    static constexpr lock_policy kLockPolicy = lock_policy::while_shared;
    static const qi_entry interface_map[];

    singleton_factory() noexcept : section_ok_(InitializeCriticalSectionAndSpinCount(&section_, 0) != FALSE) {}
    ~singleton_factory() override {
        if (section_ok_) DeleteCriticalSection(&section_);
    }

    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** out) noexcept override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        if (!section_ok_) return E_UNEXPECTED;
        {
            module_section_lock lock(section_);
            if (!created_) {
                created_ = true;
                result_ = T::create_instance(nullptr, IID_IUnknown, instance_.put_void());
            }
        }
        if (FAILED(result_)) return result_;
        return instance_->QueryInterface(iid, out);
    }
    STDMETHOD(LockServer)(BOOL lock) noexcept override {
        lock ? module_lock() : module_unlock();
        return S_OK;
    }

private:
    CRITICAL_SECTION section_{};
    bool section_ok_ = false;
    bool created_ = false;
    HRESULT result_ = S_OK;
    com_ptr<IUnknown> instance_;
};

template <class T>
const qi_entry singleton_factory<T>::interface_map[] = {entry<singleton_factory<T>, IClassFactory>(),
                                                        {}};

// Class-object creators for the class-object map.
template <class T>
HRESULT create_class_factory(void*, REFIID iid, void** out) noexcept {
    return class_factory<T>::create_instance(nullptr, iid, out);
}
template <class T>
HRESULT create_singleton_factory(void*, REFIID iid, void** out) noexcept {
    return singleton_factory<T>::create_instance(nullptr, iid, out);
}
template <class T>
HRESULT create_object(void* outer, REFIID iid, void** out) noexcept {
    return T::create_instance(static_cast<IUnknown*>(outer), iid, out);
}

}  // namespace com
