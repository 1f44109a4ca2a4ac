#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

/** What a pool's user did with it (results kept, reused, and work done the ordinary way instead), and
    what the pool holds now. */
struct KvLruCounts
{
    unsigned long long kept = 0, reused = 0, painted = 0;
    size_t bytes = 0, entries = 0;
};

/** Values kept under their keys within a budget of bytes, the least recently used going first when a
    new one would not fit. What each value costs is the caller's count. Each thread has a pool of its
    own: a picture may be painted off the message thread too. */
template <typename Key, typename Value, typename KeyHash, size_t maxBytes>
class KvLruPool
{
public:
    static KvLruPool& forThisThread()
    {
        thread_local KvLruPool pool;
        return pool;
    }

    KvLruCounts counts;

    KvLruCounts getCounts() const noexcept
    {
        auto c = counts;
        c.bytes = total;
        c.entries = entries.size();
        return c;
    }

    /** The value kept under the key, now the latest used; nullptr if there is none. */
    Value* find (const Key& key)
    {
        const auto found = index.find (key);
        if (found == index.end())
            return nullptr;

        entries.splice (entries.begin(), entries, found->second);
        return &found->second->value;
    }

    /** Keeps the value under the key (which holds none yet), after letting go of what must go to fit. */
    Value& add (const Key& key, Value value, size_t bytes)
    {
        while (! entries.empty() && total + bytes > maxBytes)
        {
            total -= entries.back().bytes;
            index.erase (entries.back().key);
            entries.pop_back();
        }

        entries.push_front ({ key, std::move (value), bytes });
        index.emplace (key, entries.begin());
        total += bytes;
        return entries.front().value;
    }

    void clear()
    {
        index.clear();
        entries.clear();
        total = 0;
    }

private:
    struct Entry
    {
        Key key;
        Value value;
        size_t bytes = 0;
    };

    std::list<Entry> entries; // the latest used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, KeyHash> index;
    size_t total = 0;
};
