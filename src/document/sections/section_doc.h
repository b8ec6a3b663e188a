// document/sections/section_doc.h: the page set-up and the text columns of one section, or of those of a range.
#pragma once

#include <functional>
#include <vector>

#include "document/stories/range.h"
#include "ooxml/wordml/sections/section.h"

namespace zo {

enum class EModeColonnes : int32_t { Aucune = 0, Egales = 1, Individuelles = 2 };

EModeColonnes nGetModeColonnes(const ISectionDocument& section);
/// 0 for a section without column settings.
int32_t nGetNombreColonnes(const ISectionDocument& section);

class CJournalEdition;

/// Each setter takes the write lock and records one command. It answers false when nothing changed, as when the section
/// has left its document. Lengths are in micrometres.
class CSectionDoc : public CObjetRefCompte<> {
public:
    /// What a setter also changes beside the sections, in the same step when it changes them, and again when that step
    /// is redone; it notes in the journal how to take it back.
    using Aussi = std::function<void(CJournalEdition&)>;

    CSectionDoc(CDocument& document, CElementW_sectPr& section);

    /// Either is null once it is gone. The caller of the second holds the lock.
    CDocument* pclGetDocument() const;
    CElementW_sectPr* pclGetSection() const;

    /// Turns the page and its margins. A continuous section cannot share a page turned otherwise, so it starts a new
    /// one.
    bool SetOrientation(EOrientation orientation, const Aussi& aussi = {});
    bool SetTaillePage(STTaillePage taille, const Aussi& aussi = {});
    bool SetMarges(const STMargesPage& marges, const Aussi& aussi = {});
    bool SetTypeDebut(EDebutSection debut, const Aussi& aussi = {});
    bool SetPremierePageDistincte(bool bDistincte, const Aussi& aussi = {});
    /// Gives the section a header or footer of its own for such pages, or takes it away.
    bool ModifieEntetePied(bool bEntete, bool bCree, EGenrePage page);

    bool SetModeColonnes(EModeColonnes mode);
    /// A section without column settings gets equal columns.
    bool SetNombreColonnes(int32_t nombre);
    /// Only for equal columns.
    bool SetEspacementColonnes(int32_t espacement);
    /// Only for individual columns, like the next.
    bool SetLargeurColonne(size_t colonne, int32_t largeur);
    bool SetEspacementApresColonne(size_t colonne, int32_t espacement);
    bool SetLigneSeparation(bool bLigne);

protected:
    explicit CSectionDoc(CDocument& document);

    /// Those that the setters change.
    virtual std::vector<CElementW_sectPr*> Sections() const;
    virtual bool bRompSectionContinue() const { return true; }

private:
    using Ecriture = std::function<Ref<IRestauration>(CElementW_sectPr&)>;
    bool bEcrit(Ecriture ecriture, Aussi aussi = {});

    const Poignee<IDocument> m_document;
    const Poignee<CElementW_sectPr> m_section;
};

/// All the sections that a live range of the body crosses, changed in one step. They turn together, so a continuous one
/// stays continuous. The first is the one that is read.
class CSectionsPlage final : public CSectionDoc {
public:
    CSectionsPlage(CDocument& document, Ref<CPlageDocument> plage) : CSectionDoc(document), m_plage(std::move(plage)) {}

private:
    std::vector<CElementW_sectPr*> Sections() const override;
    bool bRompSectionContinue() const override { return false; }

    const Ref<CPlageDocument> m_plage;
};

}  // namespace zo
