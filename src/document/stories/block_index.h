// document/stories/block_index.h: where the paragraphs and tables of a story stand, shared by all who ask.
#pragma once

#include <memory>
#include <memory_resource>
#include <mutex>
#include <span>
#include <unordered_map>

#include "document/story.h"
#include "document/visitors/position_records.h"

namespace zo {

/// Paragraphs, those of cells included, and tables, in the order in which they end.
using ListeBlocs = std::shared_ptr<const std::vector<Poignee<CElementOOXML>>>;

/// It works out only what it is asked, and keeps that until the document changes. The caller holds the story's lock.
class CIndexBlocs {
public:
    explicit CIndexBlocs(const IDocument& histoire) : m_histoire(histoire) {}

    /// Of a paragraph or a table; the default context when it is not in the story.
    STContextePosition Contexte(const CElementOOXML* bloc);
    ListeBlocs Tous();
    /// Those that a span touches.
    ListeBlocs Dans(STEtendue etendue);

private:
    void OublieSiPerime();
    ListeBlocs Retient(std::span<const STContextePosition> contextes);

    const IDocument& m_histoire;
    std::mutex m_section;
    uint64_t m_nGeneration = 0;
    /// The table's nodes, side by side and let go of together: taken one by one from the heap, each would land in
    /// whatever gap the edits before left, and reading every paragraph would walk the whole heap.
    std::pmr::monotonic_buffer_resource m_memoire;
    std::pmr::unordered_map<const CElementOOXML*, STContextePosition> m_contextes{&m_memoire};
    ListeBlocs m_tous;
};

CIndexBlocs& IndexBlocsDe(IDocument& histoire);

}  // namespace zo
