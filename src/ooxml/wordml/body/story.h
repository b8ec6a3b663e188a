// ooxml/wordml/body/story.h: a story, the list of blocks whose characters are numbered from 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "ooxml/wordml/body/block_census.h"
#include "ooxml/wordml/body/position_index.h"

namespace zo {

/// The body, a header, a footer or the content of a text box. Its edits are in ooxml/wordml/editing.
///
/// Look-ups are logarithmic, and safe for concurrent readers.
class IConteneurHistoire {
public:
    /// The element whose list holds the blocks. Its `nGetLongueur` is the story's.
    CConteneurOOXML& Blocs() const { return m_blocs; }

    /// The block that covers a position, so never one without characters (a section marker, a bookmark mark). From the
    /// story's end on: the number of blocks and the story's length.
    STBlocSitue BlocA(uint32_t position) const { return m_index.Cherche(position); }
    /// The position of a block's first character.
    uint32_t nDebutDuBloc(size_t indice) const { return m_index.nDebutDe(indice); }
    /// The paragraphs, tables and open fields before a block.
    STAvantBloc AvantBloc(size_t indice) const { return m_recensement.Avant(indice); }
    /// The index of the block that is or holds an element; `CConteneurOOXML::kAucun` for one that is elsewhere.
    size_t nIndiceDuBloc(const CElementOOXML& element) const;
    /// The position of the first character of a block, or of anything that the lists below it hold.
    std::optional<uint32_t> PositionDe(const CElementOOXML& element) const;
    /// Sends the events of the blocks from `debut` up to `fin`, which is excluded.
    EVisite nVisiteBlocs(IVisiteurDocument& visiteur, size_t debut, size_t fin = CConteneurOOXML::kAucun) const;
    /// Moves on whenever a paragraph or a table, those of cells included, may have entered or left the story, to a
    /// value that no story has had before; what is typed or formatted within paragraphs leaves it. Whoever lists the
    /// blocks keeps it with the list, which holds for as long as it stays.
    uint64_t nGetGenerationBlocs() const { return m_nGenerationBlocs.load(std::memory_order_relaxed); }

protected:
    explicit IConteneurHistoire(CConteneurOOXML& blocs) : m_blocs(blocs), m_index(blocs), m_recensement(blocs) {}
    ~IConteneurHistoire() = default;

    void OublieDepuis(size_t indice) {
        m_index.OublieDepuis(indice);
        m_recensement.OublieDepuis(indice);
    }
    void OublieEnfant(const CElementOOXML& enfant) {
        m_index.OublieEnfant(enfant);
        m_recensement.OublieEnfant(enfant);
    }
    void ChangeGenerationBlocs() { m_nGenerationBlocs.store(nNouvelleGeneration(), std::memory_order_relaxed); }

private:
    static uint64_t nNouvelleGeneration();

    CConteneurOOXML& m_blocs;
    mutable CIndexPositions m_index;
    mutable CRecensementBlocs m_recensement;
    std::atomic<uint64_t> m_nGenerationBlocs{nNouvelleGeneration()};
};

/// Makes a container or a part a story: `CElementDecrit<CPartieDocx_header, PartieHeader, THistoire<CPartieOOXML>>`.
template <class Base>
class THistoire : public Base, public IConteneurHistoire {
protected:
    explicit THistoire(ETypeElement type) : Base(type), IConteneurHistoire(static_cast<CConteneurOOXML&>(*this)) {}
    THistoire(const THistoire& source) : Base(source), IConteneurHistoire(static_cast<CConteneurOOXML&>(*this)) {}

private:
    uint32_t vnCalculeLongueur() const final { return nDebutDuBloc(CConteneurOOXML::kAucun); }
    void vListeModifiee(size_t indice) final { OublieDepuis(indice); }
    void vEnfantModifie(CElementOOXML& enfant) final { OublieEnfant(enfant); }
    bool vbBlocsModifies() final {
        ChangeGenerationBlocs();
        return true;
    }
};

}  // namespace zo
