#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

// A method of an object, callable as a listener callback and recognisable afterwards: two are
// the same when they name the same object and method, so a callback put on a node's listener
// can be found there again and taken off.
template <typename... Args>
class BoundMethod {
public:
    using List = std::vector<std::function<void(Args...)>>;

    template <typename T>
    BoundMethod(T* target, void (T::*method)(Args...)) : mTarget(target) {
        static_assert(sizeof(method) <= sizeof(mMethod), "method pointer too large");
        std::memcpy(mMethod.data(), &method, sizeof(method));
        mCall = [target, method](Args... args) { (target->*method)(args...); };
    }

    void operator()(Args... args) const { mCall(args...); }
    bool operator==(const BoundMethod& other) const { return mTarget == other.mTarget && mMethod == other.mMethod; }

    void AddTo(List& list) const { list.push_back(*this); }
    // Takes the most recently added equal callback off `list`; false when it holds none.
    bool RemoveFrom(List& list) const {
        for (size_t i = list.size(); i-- > 0;) {
            const auto* held = list[i].template target<BoundMethod>();
            if (!held || !(*held == *this)) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

private:
    const void* mTarget;
    std::array<unsigned char, 16> mMethod{};
    std::function<void(Args...)> mCall;
};
