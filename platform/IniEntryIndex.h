#pragma once
// Finds an INI file's entries by section and key, regardless of ASCII letter case: open addressing
// over one flat table, so that reading a large file costs about one probe an entry.

#include "platform/CaseInsensitiveText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TIniEntryIndex final {
public:
    static std::uint64_t Hash(std::size_t section, std::string_view key) {
        return CaseInsensitiveHash(key, 14695981039346656037ull ^ (section * 0x9E3779B97F4A7C15ull));
    }

    // Asks the memory for the slot where an entry of this hash goes, ahead of its Insert.
    void Prefetch(std::uint64_t hash) const {
        if (!FSlots.empty())
            __builtin_prefetch(&FSlots[hash & Mask()]);
    }

    // The entry number stored for (section, key); keyOf(section, entry) gives an entry's key.
    template <class KeyOf>
    std::optional<std::uint32_t> Find(std::size_t section, std::string_view key, const KeyOf& keyOf) const {
        if (FSlots.empty())
            return std::nullopt;
        const std::uint64_t hash = Hash(section, key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const TSlot& slot = FSlots[i];
            if (slot.Entry == NoEntry)
                return std::nullopt;
            if (slot.Hash == hash && slot.Section == section &&
                CaseInsensitiveEqual(keyOf(section, slot.Entry), key))
                return slot.Entry;
        }
    }

    // Stores entry for (section, key), whose Hash is given, unless the key is there already; true when
    // stored.
    template <class KeyOf>
    bool Insert(std::uint64_t hash, std::size_t section, std::string_view key, std::uint32_t entry,
                const KeyOf& keyOf) {
        if ((FCount + 1) * 2 > FSlots.size())
            Rehash(std::max<std::size_t>(16, FSlots.size() * 2));
        std::size_t i = hash & Mask();
        for (; FSlots[i].Entry != NoEntry; i = (i + 1) & Mask())
            if (FSlots[i].Hash == hash && FSlots[i].Section == section &&
                CaseInsensitiveEqual(keyOf(section, FSlots[i].Entry), key))
                return false;
        FSlots[i] = {hash, static_cast<std::uint32_t>(section), entry};
        ++FCount;
        return true;
    }

private:
    static constexpr std::uint32_t NoEntry = UINT32_MAX;

    struct TSlot final {
        std::uint64_t Hash = 0;
        std::uint32_t Section = 0;
        std::uint32_t Entry = NoEntry;
    };

    std::size_t Mask() const { return FSlots.size() - 1; }

    // To the power of two at least minimum; the slots keep their hashes, so no key is read again.
    void Rehash(std::size_t minimum) {
        std::size_t size = 16;
        while (size < minimum)
            size *= 2;
        std::vector<TSlot> old(size);
        old.swap(FSlots);
        for (const TSlot& slot : old) {
            if (slot.Entry == NoEntry)
                continue;
            std::size_t i = slot.Hash & Mask();
            while (FSlots[i].Entry != NoEntry)
                i = (i + 1) & Mask();
            FSlots[i] = slot;
        }
    }

    std::vector<TSlot> FSlots;
    std::size_t FCount = 0;
};
