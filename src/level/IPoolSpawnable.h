#pragma once
// A component that resets itself when the pool hands its object out again.
namespace Tonvale {

class IPoolSpawnable {
public:
    virtual void OnPoolSpawn() = 0;

protected:
    ~IPoolSpawnable() = default;
};

}  // namespace Tonvale
