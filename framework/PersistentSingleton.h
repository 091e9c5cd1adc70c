#pragma once
// A single-instance component that survives scene loads: bound by the pass
// of the first scene that holds it, made persistent one frame later. A copy
// in a later scene finds the live instance and removes its own object.
// A subclass that overrides OnDestroy must call PersistentSingleton<T>::OnDestroy.

#include "framework/MonoSingleton.h"
#include "framework/PersonalUtility.h"
#include "platform/thread.h"

template <class T>
class PersistentSingleton : public MonoSingleton {
public:
    static T* Instance() { return instance_.Get(); }

    bool Initialize() override {
        T* bound = instance_.Get();
        if (bound && static_cast<Component*>(bound) != static_cast<Component*>(this)) {
            Object::Destroy(gameObject());
            return false;
        }
        instance_ = PersonalUtility::FindComponentInScene<T>();
        if (gameObject()->activeInHierarchy()) {
            PersonalUtility::DelayByFrames([this] { DontDestroy_Handler(); }, 1, this);
            return true;
        }
        // An inactive object runs no routines; its move is handed to the
        // start of the next frame instead, and skipped if it is gone by then.
        Ref<PersistentSingleton> self(this);
        FrameThread::Poster().Post([self] {
            if (self) self->DontDestroy_Handler();
        });
        return true;
    }

    // Makes this component's object persistent.
    void DontDestroy_Handler() { DontDestroyOnLoad(gameObject()); }

protected:
    void OnDestroy() override {
        T* bound = instance_.Get();
        if (!bound || static_cast<Component*>(bound) == static_cast<Component*>(this)) instance_.Reset();
    }

private:
    static inline Ref<T> instance_;
};
