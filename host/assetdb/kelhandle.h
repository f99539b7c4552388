// Shared handle on an object of the asset database, with checked conversion.
#pragma once

#include <memory>

namespace kel4 {

// A handle shares ownership of its object. Converting a handle to another
// interface is a dynamic cast: the result is empty when the object does not
// implement that interface.
template <class T>
class KELHandle {
public:
    KELHandle() = default;
    explicit KELHandle(std::shared_ptr<T> object)
        : m_object(std::move(object))
    {
    }
    template <class U>
    KELHandle(const KELHandle<U>& other) // NOLINT: conversion is the point
        : m_object(std::dynamic_pointer_cast<T>(other.GetShared()))
    {
    }

    bool IsValid() const { return m_object != nullptr; }
    T* Get() const { return m_object.get(); }
    T* operator->() const { return m_object.get(); }
    const std::shared_ptr<T>& GetShared() const { return m_object; }
    bool operator==(const KELHandle& other) const { return m_object == other.m_object; }

private:
    std::shared_ptr<T> m_object;
};

} // namespace kel4
