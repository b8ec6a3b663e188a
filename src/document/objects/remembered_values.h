// document/objects/remembered_values.h: what an object of the language remembers of the values that it was given,
// while it stands for something of a document that holds them too.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// The change of `memoire` to `apres`, for the step that writes the same values into the document: noted in its
/// journal, it is taken back by undo and made again by redo, so that the object answers what the history left it once
/// the document no longer holds what it stood for. The memory is shared with the step, which may outlive the object.
template <class T>
std::function<void(CJournalEdition&)> RetientDansLeMemePas(std::shared_ptr<T> memoire, T apres) {
    static_assert(std::is_nothrow_swappable_v<T>);
    return [memoire = std::move(memoire), apres = std::move(apres)](CJournalEdition& journal) {
        // Both copies before the change: running out of memory for either leaves the memory as it was.
        Ref<IRestauration> restauration =
            CreeRestauration([memoire, avant = *memoire]() mutable { std::swap(*memoire, avant); });
        T nouvelle = apres;
        std::swap(*memoire, nouvelle);
        journal.Ajoute(std::move(restauration));
    };
}

}  // namespace zo
