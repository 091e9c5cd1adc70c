#pragma once
// A single-instance component that lives with its scene. T is the class whose
// one instance is meant: the deriving class itself, or a family's root class.
// A subclass that overrides OnDestroy must call SceneSingleton<T>::OnDestroy.

#include "framework/MonoSingleton.h"
#include "framework/PersonalUtility.h"

template <class T>
class SceneSingleton : public MonoSingleton {
public:
    // The bound instance, or null.
    static T* Instance() { return instance_.Get(); }

    bool Initialize() override {
        T* bound = instance_.Get();
        if (bound && static_cast<Component*>(bound) != static_cast<Component*>(this)) {
            // A live instance exists already: this copy and its whole object go.
            Object::Destroy(gameObject());
            return false;
        }
        // The first T of the active scene in search order, not simply this one.
        instance_ = PersonalUtility::FindComponentInScene<T>();
        return true;
    }

protected:
    void OnDestroy() override {
        T* bound = instance_.Get();
        if (!bound || static_cast<Component*>(bound) == static_cast<Component*>(this)) instance_.Reset();
    }

private:
    static inline Ref<T> instance_;
};
