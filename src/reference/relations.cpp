#include "reference/relations.h"

using namespace Qt::StringLiterals;

void addrel(RelationList &relations, const QString &code, const QString &related)
{
    relations.append(relation{code, related});
}

void loadrelations(RelationList &relations)
{
    addrel(relations, u"AEI"_s, u"AIE,EAI,EIA"_s);
    addrel(relations, u"AEK"_s, u"AEP,AEI,AES"_s);
    addrel(relations, u"AEP"_s, u"APE,EAP,EPA,AEI,AES,AEK"_s);
    addrel(relations, u"AIE"_s, u"AEI,IEA"_s);
    addrel(relations, u"AIK"_s, u"AIP,AIS,AIE"_s);
    addrel(relations, u"AIP"_s, u"API,IPA,AIS,AIE"_s);
    addrel(relations, u"AIS"_s, u"ASI,IAS,ISA"_s);
    addrel(relations, u"AKE"_s, u"AEK,ASE,AES"_s);
    addrel(relations, u"AKI"_s, u"ASE,AES"_s);
    addrel(relations, u"AKP"_s, u"A"_s);
    addrel(relations, u"AKS"_s, u"ASK,ASE,AES"_s);
    addrel(relations, u"APE"_s, u"AEP,PAE,PEA"_s);
    addrel(relations, u"API"_s, u"AIP,PAI,APS,APE"_s);
    addrel(relations, u"APK"_s, u"API,IPA,AIS,AIE"_s);
    addrel(relations, u"APS"_s, u"ASP,PAS"_s);
    addrel(relations, u"ASE"_s, u"AES"_s);
    addrel(relations, u"ASI"_s, u"AIS,SAI,SIA"_s);
    addrel(relations, u"ASK"_s, u"AKS,SAK,SKA,ASP"_s);
    addrel(relations, u"ASP"_s, u"APS,ASI,ASE,ASK"_s);
    addrel(relations, u"EAI"_s, u"EIA,AEI"_s);
    addrel(relations, u"EAK"_s, u"AEK,EAP,EAI,EAS"_s);
    addrel(relations, u"EAP"_s, u"EPA,AEP,EAI,EAS"_s);
    addrel(relations, u"EAS"_s, u"ESA"_s);
    addrel(relations, u"EIA"_s, u"EAI,IEA,EIP,EIS,EIK"_s);
    addrel(relations, u"EIK"_s, u"EKI,IEK,EIP,EIA,EIS"_s);
    addrel(relations, u"EIP"_s, u"EPI"_s);
    addrel(relations, u"EIS"_s, u"ESI"_s);
    addrel(relations, u"EKA"_s, u"EKP,EKI,EKS"_s);
    addrel(relations, u"EKI"_s, u"EIK,KEI,EKP,EKS"_s);
    addrel(relations, u"EKP"_s, u"KEP,EKI,EKS"_s);
    addrel(relations, u"EKS"_s, u"ESK"_s);
    addrel(relations, u"EPA"_s, u"EAP,PEA,EPI,EPS"_s);
    addrel(relations, u"EPI"_s, u"EIP"_s);
    addrel(relations, u"EPK"_s, u"EKP,PEK,EPI,EPA,EPS"_s);
    addrel(relations, u"EPS"_s, u"ESP"_s);
    addrel(relations, u"ESA"_s, u"EAS"_s);
    addrel(relations, u"ESI"_s, u"EIS"_s);
    addrel(relations, u"ESK"_s, u"EKS"_s);
    addrel(relations, u"ESP"_s, u"EPS"_s);
    addrel(relations, u"IAE"_s, u"IEA,AIE,AEI"_s);
    addrel(relations, u"IAK"_s, u"I"_s);
    addrel(relations, u"IAP"_s, u"IPA,AIP,API,PAI,IAS"_s);
    addrel(relations, u"IAS"_s, u"ISA,AIS,ASI"_s);
    addrel(relations, u"IEA"_s, u"EIA,EAI"_s);
    addrel(relations, u"IEK"_s, u"EIK,EKI"_s);
    addrel(relations, u"IEP"_s, u"IPE"_s);
    addrel(relations, u"IES"_s, u"ISE"_s);
    addrel(relations, u"IKA"_s, u"IKP"_s);
    addrel(relations, u"IKE"_s, u"IEK,KIE,KEI,IKP"_s);
    addrel(relations, u"IKP"_s, u"IPK"_s);
    addrel(relations, u"IKS"_s, u"ISK,KIS,KSI"_s);
    addrel(relations, u"IPA"_s, u"IPS,IPE,IPK"_s);
    addrel(relations, u"IPE"_s, u"IEP"_s);
    addrel(relations, u"IPS"_s, u"ISP"_s);
    addrel(relations, u"ISA"_s, u"IAS,SIA,SAI"_s);
    addrel(relations, u"ISE"_s, u"IES"_s);
    addrel(relations, u"ISK"_s, u"SIK,SKI"_s);
    addrel(relations, u"ISP"_s, u"IPS"_s);
    addrel(relations, u"KAE"_s, u"K"_s);
    addrel(relations, u"KAI"_s, u"K"_s);
    addrel(relations, u"KAP"_s, u"K"_s);
    addrel(relations, u"KAS"_s, u"AKS,ASK,SKA,SAK"_s);
    addrel(relations, u"KEA"_s, u"K"_s);
    addrel(relations, u"KEI"_s, u"KIE,EKI,KEP,KES"_s);
    addrel(relations, u"KEP"_s, u"KPE,EKP,KEI,KES"_s);
    addrel(relations, u"KES"_s, u"KSE"_s);
    addrel(relations, u"KIA"_s, u"K"_s);
    addrel(relations, u"KIE"_s, u"KEI,IEK,EKI,EIK"_s);
    addrel(relations, u"KIP"_s, u"KPI,IKP,IPK,PIK"_s);
    addrel(relations, u"KIS"_s, u"KSI,ISK,SKI,SIK"_s);
    addrel(relations, u"KPA"_s, u"K"_s);
    addrel(relations, u"KPE"_s, u"KEP,PKE"_s);
    addrel(relations, u"KPI"_s, u"PKI,KPS"_s);
    addrel(relations, u"KPS"_s, u"KSP"_s);
    addrel(relations, u"KSA"_s, u"SKA,KSP,KSI,KSE"_s);
    addrel(relations, u"KSE"_s, u"KES"_s);
    addrel(relations, u"KSI"_s, u"KIS,KSI,KSE"_s);
    addrel(relations, u"KSP"_s, u"KPS"_s);
    addrel(relations, u"PAE"_s, u"PEA,APE,AEP"_s);
    addrel(relations, u"PAI"_s, u"API,AIP,PAS,PAE"_s);
    addrel(relations, u"PAK"_s, u"P"_s);
    addrel(relations, u"PAS"_s, u"APS,ASP,PAI,PAE"_s);
    addrel(relations, u"PEA"_s, u"PAE,EPA"_s);
    addrel(relations, u"PEK"_s, u"PSE"_s);
    addrel(relations, u"PIA"_s, u"PAI,IPA,AIP"_s);
    addrel(relations, u"PIK"_s, u"PKI,IPK"_s);
    addrel(relations, u"PIS"_s, u"PSI"_s);
    addrel(relations, u"PKA"_s, u"P"_s);
    addrel(relations, u"PKE"_s, u"PEK"_s);
    addrel(relations, u"PSA"_s, u"PAS,APS,ASP"_s);
    addrel(relations, u"SAE"_s, u"SEA"_s);
    addrel(relations, u"SAI"_s, u"SIA,ASI"_s);
    addrel(relations, u"SAK"_s, u"SKA,ASK,SAI,SAE"_s);
    addrel(relations, u"SAP"_s, u"ASP,APS,PAS,SAI,SAE,SAK"_s);
    addrel(relations, u"SEA"_s, u"SAE"_s);
    addrel(relations, u"SEI"_s, u"SIE"_s);
    addrel(relations, u"SEK"_s, u"SKE"_s);
    addrel(relations, u"SEP"_s, u"SPE"_s);
    addrel(relations, u"SIA"_s, u"SAI,ISA"_s);
    addrel(relations, u"SIE"_s, u"SEI"_s);
    addrel(relations, u"SIK"_s, u"SKI,ISK"_s);
    addrel(relations, u"SIP"_s, u"SPI,ISP"_s);
    addrel(relations, u"SKA"_s, u"SAK,SKI,SKE"_s);
    addrel(relations, u"SKE"_s, u"SEK"_s);
    addrel(relations, u"SKI"_s, u"SIK,KSI,SKA,SKE"_s);
    addrel(relations, u"SKP"_s, u"SPK,KSP"_s);
    addrel(relations, u"SPA"_s, u"PAS,SPI,SPE,SPK"_s);
    addrel(relations, u"SPE"_s, u"SEP"_s);
    addrel(relations, u"SPI"_s, u"SIP,PSI"_s);
    addrel(relations, u"SPK"_s, u"PSK"_s);
}

QString relatedCodes(const RelationList &relations, const QString &code)
{
    // The whole table is walked: a later entry for the same code wins.
    QString related;
    for (const relation &entry : relations)
        if (entry.code == code)
            related = entry.related;
    return related;
}

bool listsCode(const QString &related, const QString &code)
{
    if (related.size() == 1)
        return code.startsWith(related);
    // Items are three-letter codes between single commas, so a substring match is an item match.
    return !related.isEmpty() && related.contains(code);
}
