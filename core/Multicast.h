#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// An ordered list of handlers called together. A handler is known by its target and its
// method, so removing what was added restores the earlier list. The list is replaced, never
// edited in place, so handlers that subscribe or unsubscribe during a raise change the next
// raise, not the one running.
template <typename... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    // C may be a base of T, so inherited handlers subscribe as they are named.
    template <typename T, typename C>
    void Add(T* target, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target");
        C* object = target;
        Push(Key::Of(object, method), [object, method](Args... args) { (object->*method)(args...); });
    }
    void Add(void (*function)(Args...)) { Push(Key::Of(nullptr, function), function); }
    // A lambda, identified by its owner alone.
    void Add(const void* owner, Handler handler) { Push(Key{owner, {}}, std::move(handler)); }

    template <typename T, typename C>
    void Remove(T* target, void (C::*method)(Args...)) {
        Erase(Key::Of(static_cast<C*>(target), method));
    }
    void Remove(void (*function)(Args...)) { Erase(Key::Of(nullptr, function)); }
    void Remove(const void* owner) { Erase(Key{owner, {}}); }

    bool HasListeners() const { return mEntries != nullptr; }
    size_t Count() const { return mEntries ? mEntries->size() : 0; }

    // Calls every handler in the order added; an exception stops the rest of this raise.
    void Invoke(Args... args) const {
        auto entries = mEntries;  // the raise keeps the list it started with
        if (!entries) return;
        for (const Entry& e : *entries) e.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};

        template <typename M>
        static Key Of(const void* target, M method) {
            static_assert(sizeof(M) <= sizeof(Key::method), "method pointer too large");
            Key key{target, {}};
            std::memcpy(key.method.data(), &method, sizeof(M));
            return key;
        }
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    void Push(Key key, Handler handler) {
        auto next = mEntries ? std::make_shared<List>(*mEntries) : std::make_shared<List>();
        next->push_back({key, std::move(handler)});
        mEntries = std::move(next);
    }
    // Removes the most recently added match, like unsubscribing once.
    void Erase(const Key& key) {
        if (!mEntries) return;
        for (size_t i = mEntries->size(); i-- > 0;) {
            if (!((*mEntries)[i].key == key)) continue;
            auto next = std::make_shared<List>(*mEntries);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            mEntries = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    std::shared_ptr<const List> mEntries;
};
