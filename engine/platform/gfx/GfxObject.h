// Reference-counted base of every object the device hands out, and the queue
// through which GL names of released objects reach the render thread.
//
// Threads: the loading thread creates, locks and fills buffers and textures
// while the main thread renders. Layer objects keep their contents on the CPU
// and create and upload their GL objects on first use, on the thread that owns
// the device (the render thread). A release on any thread only queues the GL
// names; the device deletes them at its next scene boundary. Each object's CPU
// contents are guarded by its own mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class cGfxDevice;

class cGfxObject
{
public:
    cGfxObject() = default;
    cGfxObject(const cGfxObject&) = delete;
    cGfxObject& operator=(const cGfxObject&) = delete;

    uint32_t AddRef() { return ++m_references; }
    uint32_t Release()
    {
        uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    uint32_t References() const { return m_references; }

protected:
    virtual ~cGfxObject() = default;

private:
    std::atomic<uint32_t> m_references{1};
};

// GL names waiting for deletion on the render thread.
class cGfxGarbage
{
public:
    enum eKind
    {
        Buffer,
        Texture,
        Renderbuffer,
        Sync,
    };
    void Add(eKind kind, uintptr_t name)
    {
        if (name == 0)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back({kind, name});
    }
    // Render thread only.
    void Flush();

private:
    struct sItem
    {
        eKind kind;
        uintptr_t name;
    };
    std::mutex m_mutex;
    std::vector<sItem> m_items;
};

// What every layer object shares with its device, and may outlive it.
struct sGfxShared
{
    cGfxGarbage garbage;
    // Default-pool objects alive: all of them must be released before a reset.
    std::atomic<int> defaultPoolObjects{0};
    // The driver takes S3TC blocks; without it they are decoded before the upload.
    std::atomic<bool> compressedTextures{false};
    // The device while it lives (render thread only): effects reach it through this.
    cGfxDevice* device = nullptr;
};

using GfxSharedRef = std::shared_ptr<sGfxShared>;

// Intrusive holder for layer objects used inside the layer.
template <class T>
class cGfxRef
{
public:
    cGfxRef() = default;
    cGfxRef(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    cGfxRef(const cGfxRef& other) : cGfxRef(other.m_object) {}
    cGfxRef& operator=(const cGfxRef& other)
    {
        Reset(other.m_object);
        return *this;
    }
    ~cGfxRef() { Reset(nullptr); }
    void Reset(T* object)
    {
        if (object)
            object->AddRef();
        if (m_object)
            m_object->Release();
        m_object = object;
    }
    // Takes over a reference the caller already owns.
    void Adopt(T* object)
    {
        if (m_object)
            m_object->Release();
        m_object = object;
    }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
