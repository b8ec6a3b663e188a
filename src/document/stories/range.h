// document/stories/range.h: a stretch of a story that follows its characters through every edit.
#pragma once

#include <mutex>
#include <vector>

#include "document/stories/interval_tree.h"
#include "document/stories/text_notice.h"
#include "document/story.h"
#include "document/visitors/position_records.h"

namespace zo {

class CRegistrePlages;

/// Any other value is a highlight too.
enum class EGenreMarque : uint32_t { Aucune = 0, Surlignage = 1, Ondulation = 2 };

/// How the view draws a range.
struct STMarquePlage {
    EGenreMarque genre = EGenreMarque::Aucune;
    uint32_t couleur = 0x0000FFFF;  ///< Yellow: red and green 0xFF, blue 0.
    uint8_t opacite = 100;

    bool operator==(const STMarquePlage&) const = default;
};

class IPlageDocument : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 1; }  // 2
    virtual uint32_t nGetDebut() const = 0;           // 3
    /// `kLongueurJusquALaFin` runs to the end of the story; any other negative number counts backwards. A range that
    /// runs back over one character reads the same -1: `CPlageDocument::Etendue` tells them apart.
    virtual uint32_t nGetLongueur() const = 0;  // 4
    virtual uint32_t nGetFin() const = 0;       // 5
    /// Null once the content has been replaced, or the holder destroyed.
    virtual IDocument* piGetHistoire() const = 0;             // 6
    virtual void SetMarque(const STMarquePlage& marque) = 0;  // 7
    /// Has the marks drawn again.
    virtual void NotifieHistoire() = 0;  // 8

protected:
    ~IPlageDocument() = default;
};

/// It is not checked against the story: there is just nothing past the end. Any thread may make, read and release one.
class CPlageDocument final : public CObjetRefCompte<IPlageDocument>, private CArbreIntervalles::CNoeud {
public:
    /// The story may be null.
    CPlageDocument(IDocument* histoire, uint32_t debut, uint32_t longueur);
    CPlageDocument(const CPlageDocument& source);
    ~CPlageDocument() override;

    uint64_t nGetIdentite() const { return m_nIdentite; }
    /// Forwards, whichever way it runs; up to `kSansPosition` when it runs to the end.
    STEtendue Etendue() const;
    void SetPlage(uint32_t debut, uint32_t longueur);
    /// A length that runs back by as many characters as it is below zero, -1 too, which `SetPlage` would take to run
    /// to the end. It is the owner's move: the undo of an edit made before it leaves the range where it is, to follow
    /// the text that comes back, rather than put it back where that edit found it.
    void SetPlageSignee(uint32_t debut, int32_t longueur);
    STMarquePlage Marque() const;
    Ref<IDocument> piGetDocument() const { return Ref(piGetHistoire()); }

    /// Its pieces, without the paragraph marks, unless it is a caret that meets nothing else. They are kept until the
    /// document changes, and so hold for as long as the caller keeps the lock and edits nothing.
    const std::vector<STSegmentTexte>& MetAJourSegments();
    void ViderCache();
    /// `Etendue`, out to whole surrogate pairs where a bound falls between the halves of one: what the range reads,
    /// writes and searches. Takes the read lock.
    STEtendue EtendueEntiere();

    uint32_t nGetDebut() const override { return static_cast<uint32_t>(Ancrage().debut); }
    uint32_t nGetLongueur() const override;
    uint32_t nGetFin() const override { return nGetDebut() + nGetLongueur(); }
    IDocument* piGetHistoire() const override;
    void SetMarque(const STMarquePlage& marque) override;
    void NotifieHistoire() override;

private:
    friend class CRegistrePlages;

    /// Of a range that runs to the end; no edit brings it within reach.
    static constexpr int64_t kEtendueInfinie = int64_t{1} << 48;

    static STAncrage AncrageDe(uint32_t debut, uint32_t longueur);
    STAncrage Ancrage() const;

    const Ref<CRegistrePlages> m_registre;
    const uint64_t m_nIdentite;

    // Guarded by the registry, like the node.
    bool m_bInscrite = false;
    bool m_bARebours = false;
    STMarquePlage m_marque;
    /// The mark that stood when a refresh last went through, which the view shows: what a failed refresh goes back to.
    STMarquePlage m_marqueDessinee;
    /// Counts the sets that changed the mark, so that a set whose refresh fails knows whether another came since.
    uint64_t m_nChangementsMarque = 0;
    /// Counts the owner's moves, so that an undo knows whether the place that an edit found is still the range's.
    uint64_t m_nDeplacements = 0;

    std::mutex m_sectionCache;
    std::vector<STSegmentTexte> m_segments;
    uint64_t m_nGenerationCache = 0;
};

inline Ref<CPlageDocument> pclCreePlageDocument(IDocument* histoire, uint32_t debut, uint32_t longueur) {
    return Cree<CPlageDocument>(histoire, debut, longueur);
}
inline Ref<CPlageDocument> pclCreePlageDocument(IDocument* histoire, STEtendue etendue) {
    return pclCreePlageDocument(histoire, etendue.debut, etendue.nLongueur());
}
/// The same with a length that may run back over any number of characters.
inline Ref<CPlageDocument> pclCreePlageSignee(IDocument* histoire, uint32_t debut, int32_t longueur) {
    auto plage = pclCreePlageDocument(histoire, debut, 0);
    plage->SetPlageSignee(debut, longueur);
    return plage;
}
/// From a position to the last that a story can have.
inline Ref<CPlageDocument> pclCreePlageHistoire(IDocument* histoire, uint32_t debut) {
    return pclCreePlageDocument(histoire, debut, INT32_MAX - debut);
}

}  // namespace zo
