// pivot/facts/file_reader.cpp: the choice of the browse field, the checks at opening, and the cursor.
#include "pivot/facts/file_reader.h"

#include "pivot/fields/source_kinds.h"

namespace zo {

CLecteurFichierTCD::CLecteurFichierTCD(IAccesDonneesHote& acces, std::u16string_view fichier)
    : m_acces(acces), m_sFichier(fichier), m_bSansControle(bSourceSansControle(acces, fichier)) {}

CLecteurFichierTCD::~CLecteurFichierTCD() {
    if (m_positionInitiale) m_acces.vRetourPosition(*m_positionInitiale, ERetourPosition::Libere);
}

bool CLecteurFichierTCD::bEstMeilleur(const CChampTCD& champ, const CChampTCD& candidat) const {
    // Only the browse field's bounds spare reading, so one that has some is never given up for one that has none.
    if (champ.bRestreint() != candidat.bRestreint()) return champ.bRestreint();
    if (m_bSansControle) {
        // The database names its items whatever their case, as it does its files.
        const std::u16string cle = m_acces.vsGetPremiereCle(m_sFichier);
        if (bMemeNom(champ.pszGetRubriqueEffective(), cle) && !bMemeNom(candidat.pszGetRubriqueEffective(), cle))
            return true;
    }
    if (champ.pclHierarchie() != candidat.pclHierarchie())
        return nCompareHierarchies(champ.pclHierarchie(), candidat.pclHierarchie()) < 0;
    return champ.bEstDate() != candidat.bEstDate() ? champ.bEstDate() : champ.nIndice() < candidat.nIndice();
}

CChampTCD* CLecteurFichierTCD::pclChoisitChampParcours(const Dimensions& dimensions, ECle cle) const {
    CChampTCD* candidat = nullptr;
    for (const auto& champ : dimensions) {
        if (champ->bEstNiveauExtremite() && vbEstUtilisable(*champ, cle) &&
            (!candidat || bEstMeilleur(*champ, *candidat)))
            candidat = champ.get();
    }
    return candidat;
}

bool CLecteurFichierTCD::bChoisitChampParcours(Dimensions& dimensions, CXError& erreur) {
    CChampTCD* champ = pclChoisitChampParcours(dimensions, ECle::Requise);
    if (!champ) {
        if (const CChampTCD* sansCle = pclChoisitChampParcours(dimensions, ECle::Facultative)) {
            erreur.SetErreur(EErreur::DimensionNonCle, sansCle->pszGetRubriqueEffective(),
                             sansCle->pszGetSourceEffective());
        } else {
            erreur.SetErreur(EErreur::AucunChampDeParcours);
        }
        return false;
    }
    m_champParcours = Ref(champ);
    TrieDimensions(dimensions, champ);
    return true;
}

void CLecteurFichierTCD::PrepareParcours(std::u16string_view source, bool bSurCle) {
    m_sSourceParcours = source;
    m_sRubriqueParcours = m_champParcours->pszGetRubriqueEffective();
    m_sCle = bSurCle ? m_sRubriqueParcours : u"";
    m_bParCle = bSurCle || bMemeNom(m_acces.vsGetPremiereCle(source), m_sRubriqueParcours);
}

bool CLecteurFichierTCD::bOuvre(CXError& erreur) {
    // A "no" that leaves an error is a question that the database could not answer, short of memory or for another
    // reason: its error is the failure, not a source or an item that it lacks.
    const auto bRepond = [&](bool bOui) { return bOui || !m_acces.GetErreur().bEnErreur(); };
    const bool bParcours = m_acces.vbAccepteSource(m_sSourceParcours);
    if (!bRepond(bParcours)) return bEchecBase(m_acces, erreur);
    const bool bFichier = m_acces.vbAccepteSource(m_sFichier);
    if (!bRepond(bFichier)) return bEchecBase(m_acces, erreur);
    if (!bParcours || !bFichier) {
        // The error names the source that was refused: when it is the fact file, the browsed one says nothing of it.
        erreur.SetErreur(EErreur::SourceInconnue, bFichier ? m_sSourceParcours : m_sFichier);
        return false;
    }
    if (!m_acces.vbOuvre(m_sSourceParcours)) return bEchecBase(m_acces, erreur);
    for (size_t i = 0; i < m_demande.mesures.size(); ++i) {
        const CMesureTCD& mesure = *m_demande.mesures[i];
        if (mesure.bMesureSansRubrique()) continue;
        const bool bExiste = m_acces.vbRubriqueExiste(m_sFichier, mesure.pszGetNom());
        if (!bRepond(bExiste)) return bEchecBase(m_acces, erreur);
        if (bExiste) continue;
        erreur.SetErreur(EErreur::RubriqueMesureInconnue, mesure.pszGetNom(), i + 1, m_sFichier);
        return false;
    }
    m_rubriqueParcours = m_acces.vpiDecritRubrique(m_sSourceParcours, m_sRubriqueParcours);
    if (m_rubriqueParcours && (m_sCle.empty() || m_rubriqueParcours->vbEstCle())) return true;
    // A database may say why it describes no item that it lacks: only a shortage is no answer.
    if (!m_rubriqueParcours && m_acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante)
        return bEchecBase(m_acces, erreur);
    erreur.SetErreur(EErreur::RubriqueParcoursNonCle, m_sRubriqueParcours, m_sSourceParcours);
    return false;
}

bool CLecteurFichierTCD::bPoseFiltre(CXError& erreur) {
    CValeurVM min, max;
    bool bMin = m_champParcours->bGetBorneFiltre(min, EBorne::Inferieure);
    const bool bMax = m_champParcours->bGetBorneFiltre(max, EBorne::Superieure);
    // Those of a date filter are its period, whose dates its member filter tests on each record.
    const bool bBornesPropres = (bMin || bMax) && !m_champParcours->filtreDates;
    // A refresh narrows the field's own range, so that it reads what a full computation would.
    if (!m_demande.depuis.bEstVide() && (!bMin || nCompareGenerique(m_demande.depuis, min) > 0)) {
        min = m_demande.depuis;
        bMin = true;
    }
    if (!bMin && !bMax) return true;

    if (!m_positionInitiale) m_positionInitiale = m_acces.vnSauvePosition(m_sSourceParcours, m_sCle);
    // A source without a key cannot be narrowed. With a date filter, its period and a refresh's start may go without:
    // the member filter and the refresh keep only what they take. A bound of the field's own would let every record
    // through.
    if (m_sCle.empty()) {
        const bool bSansFiltre = m_demande.bFiltreDates && !bBornesPropres;
        if (!bSansFiltre) erreur.SetErreur(EErreur::FiltreSansCle, m_sSourceParcours);
        return bSansFiltre;
    }
    if (!bMin) min = CValeurVM(ETypeVM::Texte);
    if (!bMax) max = CValeurVM::Texte(u"\uFFFF");
    return m_acces.vbFiltre(m_sSourceParcours, m_sCle, min, max) || bEchecBase(m_acces, erreur);
}

ELecture CLecteurFichierTCD::ePositionne(CXError& erreur) {
    return bPoseFiltre(erreur) ? eSauteRefuses(m_acces.vbLitPremier(m_sSourceParcours, m_sCle), erreur)
                               : ELecture::Echec;
}

ELecture CLecteurFichierTCD::eAvance(EOptionLecture option, CXError& erreur) {
    return eSauteRefuses(m_acces.vbLitSuivant(m_sSourceParcours, m_sCle, option), erreur);
}

ELecture CLecteurFichierTCD::eSauteRefuses(bool bLu, CXError& erreur) {
    const CChampTCD& champ = *m_champParcours;
    for (; bLu; bLu = m_acces.vbLitSuivant(m_sSourceParcours, m_sCle, EOptionLecture::CleSuivante)) {
        // Out of the file with an error is a question that failed, not the end of the facts.
        if (m_acces.vbEstEnDehors(m_sSourceParcours))
            return m_acces.GetErreur().bEnErreur() ? (bEchecBase(m_acces, erreur), ELecture::Echec) : ELecture::Fin;
        // A record is kept when both of the browse field's tests accept it. Its member filter asks first, so that its
        // selection procedure neither sees nor fails on a record that the filter drops anyway.
        if (champ.filtreDates && champ.bTesteFiltreMembres(GetValeurCle())) continue;
        const auto bGarde = champ.bAProcedureSelection() ? champ.bAppelleProcedureSelection(*this, erreur) : true;
        if (bGarde != false) return bGarde ? ELecture::Ligne : ELecture::Echec;
    }
    bEchecBase(m_acces, erreur);
    return ELecture::Echec;
}

CValeurVM CLecteurFichierTCD::GetValeurCle() const {
    CValeurVM cle;
    m_rubriqueParcours->vbLitValeur(cle);
    return cle;
}

bool CLecteurFichierTCD::bEstSurLaCle(const CValeurVM& cle) const {
    return m_champParcours->bValeursEgales(GetValeurCle(), cle);
}

bool CLecteurFichierTCD::bLitValeur(const IRubriqueHote* rubrique, CValeurVM& valeur, CXError& erreur) const {
    return (rubrique && rubrique->vbLitValeur(valeur)) || bEchecBase(m_acces, erreur);
}

bool CLecteurFichierTCD::bLitRubriqueSource(std::u16string_view source, std::u16string_view rubrique, CValeurVM& valeur,
                                            CXError& erreur) {
    if (!rubrique.empty()) return bLitValeur(m_acces.vpiDecritRubrique(source, rubrique).get(), valeur, erreur);
    valeur = CValeurVM::Absente(ETypeVM::Entier32);
    return true;
}

// A query or a view may be slow to reach its end, so its key's range is taken from the file that the key comes from.
STBornesProgression CLecteurFichierTCD::BornesDeLOrigine() {
    STBornesProgression bornes{.type = m_rubriqueParcours->veGetType()};
    const std::u16string source = m_rubriqueParcours->vsGetPropriete(EProprieteRubrique::SourceOrigine);
    const std::u16string cle = m_rubriqueParcours->vsGetPropriete(EProprieteRubrique::RubriqueOrigine);
    if (const auto origine = source.empty() || cle.empty() ? nullptr : m_acces.vpiDecritRubrique(source, cle)) {
        if (m_acces.vbLitPremier(source, cle)) origine->vbLitValeur(bornes.min);
        if (m_acces.vbLitDernier(source, cle)) origine->vbLitValeur(bornes.max);
    }
    return bornes;
}

STBornesProgression CLecteurFichierTCD::GetBornesProgression() {
    STBornesProgression bornes =
        m_bSansControle ? BornesDeLOrigine() : STBornesProgression{.type = m_rubriqueParcours->veGetType()};
    CXError ignoree;
    if (!bornes.min.bEstVide() || !bPoseFiltre(ignoree)) return bornes;

    const auto position = m_acces.vnSauvePosition(m_sSourceParcours, m_sCle);
    if (m_acces.vbLitPremier(m_sSourceParcours, m_sCle)) bornes.min = GetValeurCle();
    if (m_acces.vbLitDernier(m_sSourceParcours, m_sCle)) bornes.max = GetValeurCle();
    if (position) m_acces.vRetourPosition(*position, ERetourPosition::Restaure);
    return bornes;
}

}  // namespace zo
