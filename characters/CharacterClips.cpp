/*
 * Supplies the clip names that each character type needs its skeleton to hold. Two constant tables
 * share the controller's type name as key: one gives the clips named in code, the other the data
 * fields whose lists may add more, and a caller joins the two. The companion has no row in either
 * table; its names are worked out per call from its kind and from the starting values of a fresh
 * TurtleFllower. The tables are kept by hand, so a change to a controller's clips or list fields
 * has to be repeated here.
 */
#include "characters/CharacterClips.h"

#include "characters/TurtleFllower.h"

namespace dinosea {

const std::map<std::string, std::vector<std::string>>& CharacterClips::by_controller() {
    // Built on the first call and kept until the program ends, so the returned reference and
    // iterators into it stay valid. Callers compare find() from one call with end() from another,
    // which works because both calls return this same map. Names are compared as whole strings, so
    // 1luidi_tiao and 2ludi_tiao have to be spelled just as the skeleton spells them.
    static const std::map<std::string, std::vector<std::string>> clips = {
        {"DinSwimming",
         {"huxi", "youzhuang_idle", "youzhuang_idle_zhayan", "youzhuang_youyong",
          "youzhuang_youyong2", "yongzhuang_zou", "tiaoshui1", "tiaoshui2", "tiaoshui3",
          "tuiyaogan", "youzhuang_shuixia_kaixinjiao", "youzhuang_liubing_zuoxia",
          "youzhuang_liubing_huadong", "yongzhuang_liubing_jieyouyong", "jingya_bingdong",
          "youzhuang_houtui", "shengtixiaya"}},
        {"DinLandCtr",
         {"pao", "huxi", "kaixin", "huxizhayan", "huxizhayanyanzhuan", "changshijiandengdai",
          "changshijiandaiji2"}},
        {"SeaTurtleCtr",
         {"youyong_idle",   "youyong_idle_zhayan", "youyong_youxian",   "youyong_youxian_zhayan",
          "youyong_yansu",  "youyong_kaixin",      "youyong_jingya",    "ludi_idle",
          "ludi_pa",        "youyong_beiyao",      "youyong_kuaisu",    "youyong_kuaisu2",
          "diaoluo",        "diaoluo_shuili",      "youyong_jujue",     "1luidi_tiao",
          "2ludi_tiao",     "3luidi_tiao",         "diaoluo_kongzhong", "ludi_shangshatan",
          "ludi_kaixinjiao"}},
        {"AcalephSwimming",
         {"youyong",
          "youyong_faguang",
          "idle",
          "idle2",
          "idle_zhayan",
          "idle_faguang",
          "idle_faguang2",
          "idle_zhayan_faguang",
          "1xuanzhuan",
          "2xuanzhuan",
          "1xuanzhuan_fagu",
          "2xuanzhuan_fagu",
          "kaixin",
          "kaixin_faguang",
          "idle_jujue",
          "idle_jujue_faguang",
          "shangxiakan",
          "shangxiakan_faguang",
          "zhuaqu_kaishi",
          "zhuaqu_kaishi_faguang",
          "zhuaqu_chixu",
          "zhuaqu_chixu_faguang",
          "jingya",
          "jingya_faguang",
          "diaoluo2",
          "beiyao",
          "youyong_faguang_beizhua"}},
        {"CrocoCtr",
         {"xingzou", "idle_ludi", "idle_ludi_zhayan", "youyong", "youyong_zhayan", "idle_shuixia",
          "idle_shuxia_zhayan", "shuixia_kaixin", "ludi_kaixin", "youyong_xingzou",
          "xingzou_youyong", "youyong_yansu", "youyong_beiyao", "shuixia_dianji",
          "youyong_zhoumeitou", "youyong_jingkong", "zhangzuidaiji_kaixin", "zhangzuidaiji",
          "xingzou_youyong2_jingkong"}},
        {"SharkCtr",
         {"idle", "idle_zhayan", "idle_zhangzui", "idle_nanguo", "youyong_youxian",
          "youyong_youxian_zhayan", "kaixinjiao", "zhangzui_chi", "youyong_yansu", "youyong_beiyao",
          "beidianji", "dage"}},
        {"PenguinCtr",
         {"05_idle",
          "05_idle_shangxiazhayan",
          "09_shuixia_idle",
          "09_shuixia_idle_shangxiakan",
          "10_shuixia_idle_zhayan",
          "11_shuixia_idle_nanguo",
          "17_xingzou",
          "17_xingzou_zhayan",
          "17.5_kuaisuzou",
          "17.5_kuaisuzou_zhayan",
          "08_youyong",
          "08_youyong_zhayan",
          "08_youyong_yansu",
          "01_dupiliubing",
          "03_paxia",
          "19_shuixia_jujue",
          "20_ludi_jujue",
          "12_shuixia_kaixin",
          "07.5_kaixin",
          "08.5_diaoluo",
          "08.5_diaoluo2",
          "04_qilai",
          "16_beiyao_shanshuo",
          "21_tiao1",
          "22_tiao2",
          "23_tiao3"}},
    };
    return clips;
}

const std::map<std::string, std::vector<std::string>>& CharacterClips::variant_fields() {
    // These strings are the keys looked up in a component's data, for example idleWaterOtherAnim
    // as CrocoCtr registers it. If a field is renamed there but not here, its lists drop out of
    // the check without any error.
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"DinSwimming", {"longAnimName", "swimLongAnimName", "landLongAnimName"}},
        {"DinLandCtr", {"idleOther"}},
        {"SeaTurtleCtr", {"swimOtherName", "idleOtherName"}},
        {"AcalephSwimming", {"idleName", "idleNameShine"}},
        {"CrocoCtr", {"idleWaterOtherAnim", "idleLandOtherAnim", "swimOtherAnim"}},
        {"SharkCtr", {"swimOtherName", "idleOtherName"}},
        {"PenguinCtr", {"waterOtherName"}},
    };
    return fields;
}

std::vector<std::string> CharacterClips::follower_clips(int sceneIndex) {
    const TurtleFllower::Kind& kind = TurtleFllower::kind_of(sceneIndex);
    std::vector<std::string> out;
    // Walks over addresses so the three strings are not copied first. A kind may leave one of them
    // empty; passing that on would make the check look for a clip with an empty name.
    for (const std::string* c : {&kind.idleClip, &kind.swimClip, &kind.happyClip})
        if (!c->empty()) out.push_back(*c);
    // A throwaway companion, made just to read the lists its fields start with. Lists changed in
    // data do not show up here. It has to outlive the loop below, since the table holds pointers
    // into it.
    TurtleFllower defaults;
    // The row number is the sceneIndex: 0 takes the unsuffixed lists, 1 has none, and 2 to 4 take
    // the lists ending in that number. For sceneIndex 3 the result gains idleOtherName3 and then
    // swimOtherName3.
    const std::vector<std::string>* lists[][2] = {
        {&defaults.idleOtherName, &defaults.swimOtherName},
        {nullptr, nullptr},
        {&defaults.idleOtherName2, &defaults.swimOtherName2},
        {&defaults.idleOtherName3, &defaults.swimOtherName3},
        {&defaults.idleOtherName4, &defaults.swimOtherName4},
    };
    // The range test comes first because it guards the array access. An index such as 5 adds no
    // variants and leaves just the clips of the kind. Testing the first pointer is enough, as a
    // row has either both lists or neither; a new row also needs the 4 raised.
    if (sceneIndex >= 0 && sceneIndex <= 4 && lists[sceneIndex][0])
        for (const auto* list : lists[sceneIndex])
            out.insert(out.end(), list->begin(), list->end());
    return out;
}

}  // namespace dinosea
