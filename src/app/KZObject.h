// Root object of the in-house library: reference counted, and able to name itself.
#pragma once

#include "engine/base/Ref.h"

class KZObject;

/// The one operation every in-house object offers.
class IObject {
public:
    virtual ~IObject() = default;
    /// The object itself.
    virtual KZObject* getSelf() = 0;
};

class KZObject : public engine::Ref, public IObject {
public:
    KZObject() = default;
    ~KZObject() override = default;
    /// Returns this object.
    KZObject* getSelf() override { return this; }
};
