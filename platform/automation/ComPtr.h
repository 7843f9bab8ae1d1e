/*
 * Keeps one counted reference for as long as it lives: copying adds a reference, moving hands it
 * on and leaves null behind, and destruction releases it.
 */
#pragma once
// An owning reference to a reference-counted interface.

#include <utility>

template <class T> class ComPtr final {
public:
    ComPtr() = default;
    // Takes over one reference that the caller already holds.
    static ComPtr Adopt(T* p) {
        ComPtr r;
        r.FPtr = p;
        return r;
    }
    explicit ComPtr(T* p) : FPtr(p) {
        if (FPtr)
            FPtr->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.FPtr) {}
    ComPtr(ComPtr&& o) noexcept : FPtr(std::exchange(o.FPtr, nullptr)) {}
    // The by-value parameter leaves with the old pointer and releases it, so assigning an object
    // to itself keeps its count.
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(FPtr, o.FPtr);
        return *this;
    }
    ~ComPtr() {
        if (FPtr)
            FPtr->Release();
    }
    T* get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    T& operator*() const { return *FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

private:
    T* FPtr = nullptr;
};
