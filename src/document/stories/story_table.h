// document/stories/story_table.h: the holders that a document has made, and the spelling checkers of its stories.
#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "document/services.h"
#include "document/stories/holders.h"

namespace zo {

/// One holder for each element, or for each part of a header or footer, made on first request. Readers on several
/// threads may ask.
class CTableHistoires {
public:
    explicit CTableHistoires(CDocument& document) : m_document(document) {}

    CPorteurEntetePied* pclPorteur(IReferenceEntetePied* reference);
    CEnveloppeElement* pclEnveloppe(IDocument& proprietaire, IConteneurHistoire* contenu);
    CEnveloppeElement* pclEnveloppe(IDocument& proprietaire, INoeudDocument* objet);
    /// Null unless it has been made.
    CEnveloppeElement* pclChercheEnveloppe(const CElementOOXML& objet) const;
    IDocument* piPorteurDe(const CElementOOXML& element);

    /// Lets the holders of destroyed elements go. The more there are, the rarer the calls that look at them.
    void OublieDisparues();
    void Vide();

    void DemarreCorrection();
    /// False when spelling was not being checked.
    bool ArreteCorrection();
    Ref<ICorrecteurDocument> piCorrecteurDuCorps() const;

private:
    /// Ending a checker waits for its worker, which cannot be done under the write lock: so it keeps its holder, until
    /// the holder is gone and its worker has ended.
    struct STCorrection {
        Ref<IDocument> porteur;  ///< Null for the body, which comes first.
        Ref<ICorrecteurDocument> correcteur;
    };
    template <class Porteur>
    using TTable = std::unordered_map<const CElementOOXML*, Ref<Porteur>>;

    template <class Porteur, class... Arguments>
    Porteur* pclAssure(TTable<Porteur>& table, const CElementOOXML& element, Arguments&... arguments);
    IDocument* piPorteurDeLaPartie(const CElementOOXML& partie);
    void Corrige(IDocument& histoire);
    bool bTermineCorrections(size_t premiere);
    void TermineCorrectionsDisparues();

    CDocument& m_document;
    mutable std::recursive_mutex m_section;
    TTable<CPorteurEntetePied> m_porteurs;
    TTable<CEnveloppeElement> m_enveloppes;
    size_t m_nAppelsAvantTri = 0;
    std::vector<STCorrection> m_corrections;
};

}  // namespace zo
