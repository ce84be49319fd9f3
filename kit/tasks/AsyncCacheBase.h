// AsyncCacheBase: a least-recently-used cache whose misses a subclass fills by an asynchronous fetch.
//
// The subclass supplies Fetch() for one key and for many, and IsNewer(), which decides whether a value that arrives
// replaces the one already cached. Two misses of one key at once both fetch; IsNewer() decides which value stays.
#pragma once

#include <concepts>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "base/types/SharedObject.h"
#include "kit/foundation/values/Option.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva {

/// Usable from any thread; Fetch() is called and awaited outside the lock. A fetch holds the cache weakly, so every
/// cache is made by Create(), which gives it to a shared_ptr: a subclass's constructors take a Token first and hand it
/// on, and only Create() can make one. A fetch that ends after the cache died passes its value on without storing it.
template <typename TKey, typename TValue>
class AsyncCacheBase : public base::SharedObject<AsyncCacheBase<TKey, TValue>> {
protected:
    class Token {
        friend AsyncCacheBase;
        Token() = default;
    };

public:
    using Values = std::map<TKey, TValue>;
    using Keys = std::set<TKey>;

    static constexpr int kDefaultMax = 1024;

    template <std::derived_from<AsyncCacheBase> TCache, typename... Args>
    static std::shared_ptr<TCache> Create(Args&&... args) {
        return std::make_shared<TCache>(Token(), std::forward<Args>(args)...);
    }

    explicit AsyncCacheBase(Token token) : AsyncCacheBase(token, kDefaultMax) {}
    AsyncCacheBase(Token, int max) : _max(max) {}
    virtual ~AsyncCacheBase() = default;

    virtual int Count() const {
        const std::lock_guard lock(_mutex);
        return static_cast<int>(_cache.size());
    }

    /// The cached value, else the fetched one; none when the fetch found nothing. A failed fetch fails the task.
    virtual base::Task<Option<TValue>> Get(const TKey& key) {
        if (auto cached = GetDirect(key); cached.IsSet()) return base::CompletedTask(std::move(cached));
        const std::weak_ptr self = this->shared_from_this();
        return QTaskExtensions::CallbackOrForwardErrors(Fetch(key),
                                                        [self, key](const base::Task<Option<TValue>>& fetched) {
                                                            const Option<TValue>& value = fetched.Result();
                                                            const auto alive = self.lock();
                                                            if (value.IsEmpty() || !alive) return value;
                                                            const std::lock_guard lock(alive->_mutex);
                                                            alive->UpdateLocked(key, value.Value());
                                                            return Option<TValue>::Some(alive->_cache.at(key).value);
                                                        });
    }

    /// The values of the keys that are cached or fetched; a key that the fetch did not supply is absent.
    virtual base::Task<Values> Get(const Keys& keys) {
        Values found = GetDirect(keys);
        if (found.size() == keys.size()) return base::CompletedTask(std::move(found));
        Keys missing;
        for (const TKey& key : keys)
            if (!found.contains(key)) missing.insert(key);
        const std::weak_ptr self = this->shared_from_this();
        return QTaskExtensions::CallbackOrForwardErrors(
            Fetch(missing), [self, found = std::move(found), missing](const base::Task<Values>& fetched) mutable {
                const auto alive = self.lock();
                if (!alive) {
                    for (const auto& [key, value] : fetched.Result())
                        if (missing.contains(key)) found.try_emplace(key, value);
                    return found;
                }
                const std::lock_guard lock(alive->_mutex);
                alive->UpdateLocked(fetched.Result());
                for (const TKey& key : missing)
                    if (const auto entry = alive->_cache.find(key); entry != alive->_cache.end())
                        found.emplace(key, entry->second.value);
                return found;
            });
    }

    /// Never fetches. A key that is found becomes the most recently used.
    virtual Option<TValue> GetDirect(const TKey& key) {
        const std::lock_guard lock(_mutex);
        const auto entry = _cache.find(key);
        if (entry == _cache.end()) return {};
        Touch(entry->second);
        return Option<TValue>::Some(entry->second.value);
    }

    virtual Values GetDirect(const Keys& keys) {
        const std::lock_guard lock(_mutex);
        Values found;
        for (const TKey& key : keys) {
            if (const auto entry = _cache.find(key); entry != _cache.end()) {
                Touch(entry->second);
                found.emplace(key, entry->second.value);
            }
        }
        return found;
    }

    /// Whether the value was stored. A cached key becomes the most recently used even when IsNewer() refuses.
    virtual bool Update(const TKey& key, const TValue& value) {
        const std::lock_guard lock(_mutex);
        return UpdateLocked(key, value);
    }

    /// The keys whose value was stored. A batch larger than the capacity empties the cache first, and is then stored
    /// whole; later single updates bring the count back down.
    virtual Keys Update(const Values& updates) {
        const std::lock_guard lock(_mutex);
        return UpdateLocked(updates);
    }

    virtual void Evict(const TKey& key) {
        const std::lock_guard lock(_mutex);
        if (const auto entry = _cache.find(key); entry != _cache.end()) {
            _list.erase(entry->second.listNode);
            _cache.erase(entry);
        }
    }

    virtual void EvictAll() {
        const std::lock_guard lock(_mutex);
        _cache.clear();
        _list.clear();
    }

protected:
    /// Called without the lock. None when there is no value.
    virtual base::Task<Option<TValue>> Fetch(const TKey& key) = 0;
    /// The values found; called without the lock.
    virtual base::Task<Values> Fetch(const Keys& keys) = 0;
    /// Whether `other` is to replace `original`. Called under the lock.
    virtual bool IsNewer(const TValue& original, const TValue& other) const = 0;

private:
    struct CacheOptimization {
        typename std::list<TKey>::iterator listNode;
        TValue value;
    };

    void Touch(CacheOptimization& entry) { _list.splice(_list.begin(), _list, entry.listNode); }

    void EvictLeastRecentlyUsed() {
        _cache.erase(_list.back());
        _list.pop_back();
    }

    void Add(const TKey& key, const TValue& value) {
        _list.push_front(key);
        _cache.emplace(key, CacheOptimization{_list.begin(), value});
    }

    bool UpdateLocked(const TKey& key, const TValue& value) {
        if (const auto entry = _cache.find(key); entry != _cache.end()) {
            Touch(entry->second);
            if (!IsNewer(entry->second.value, value)) return false;
            entry->second.value = value;
            return true;
        }
        if (!_cache.empty() && static_cast<int>(_cache.size()) >= _max) EvictLeastRecentlyUsed();
        Add(key, value);
        return true;
    }

    Keys UpdateLocked(const Values& updates) {
        Keys stored;
        if (updates.empty()) return stored;
        const auto count = static_cast<int>(updates.size());
        if (count > _max) {
            _cache.clear();
            _list.clear();
        }
        while (!_cache.empty() && static_cast<int>(_cache.size()) > _max - count) EvictLeastRecentlyUsed();
        for (const auto& [key, value] : updates) {
            if (const auto entry = _cache.find(key); entry != _cache.end()) {
                Touch(entry->second);
                if (!IsNewer(entry->second.value, value)) continue;
                entry->second.value = value;
            } else {
                Add(key, value);
            }
            stored.insert(key);
        }
        return stored;
    }

    const int _max;
    mutable std::mutex _mutex;
    std::map<TKey, CacheOptimization> _cache;
    /// Most recently used first.
    std::list<TKey> _list;
};

}  // namespace Qorva
