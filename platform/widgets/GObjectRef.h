#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

// Owns one reference to a GObject. The constructor claims a reference of its
// own (sinking a floating one), which is what widgets want; Adopt takes over
// the reference a creator returned, which is what pixbufs want.
template <class T>
class GObjectRef {
public:
    GObjectRef() = default;
    explicit GObjectRef(T* object) : object_(object)
    {
        if (object_)
            g_object_ref_sink(object_);
    }
    static GObjectRef Adopt(T* object)
    {
        GObjectRef ref;
        ref.object_ = object;
        return ref;
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    GObjectRef(GObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GObjectRef& operator=(GObjectRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ~GObjectRef() { Reset(); }

    void Reset()
    {
        if (object_)
            g_object_unref(std::exchange(object_, nullptr));
    }
    T* Get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// Owns memory that GLib handed out to be released with g_free: the texts of
// a file chooser or a text buffer, say.
struct GFreeDeleter {
    void operator()(void* memory) const noexcept { g_free(memory); }
};
template <class T>
using GMemory = std::unique_ptr<T, GFreeDeleter>;
