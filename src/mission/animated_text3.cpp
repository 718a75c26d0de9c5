#include "mission/animated_text3.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimatedText3)

const std::array<const char*, 37> AnimatedText3::kMissionStatements = {
    "<color=#FF0000>穿灰色夹克的罗伯特</color>,是双面间谍，消灭他",
    "<color=#FF0000>那个戴帽子的家伙</color>是去年音乐会大屠杀的凶手，消灭他",
    "恐怖分子正在策划一次袭击，消灭 <color=#FF0000>穿蓝衬衫</color>的策划者",
    "<color=#FF0000>艾什顿先生</color> 要去卖一个装满毒品的公文包，消灭他!",
    "消灭<color=#FF0000>屋顶上的恐怖分子</color>。",
    "解救 <color=#FF0000>被劫持的人质</color>, 注意人质安全",
    "连环杀手穿<color=#FF0000>绿色的衬衫</color>. 在他伤害任何人之前阻止他",
    "消灭<color=#FF0000>拿着公文包</color>的家伙，他偷了一些情报文件",
    "在<color=#FF0000>拿枪的人</color>伤害无辜平民之前消灭他",
    "敌人已经认出了我们的特工，保护我们的特工",
    "一名<color=#FF0000>黑手党成员</color> 已经确认，在他上车之前消灭他",
    "秘密特工<color=#FF0000>史蒂夫</color>要出城逃跑了，在他上车之前干掉他",
    "<color=#FF0000>3个强盗</color> 抢劫了附近的一家商店后逃跑了，消灭他们",
    "一个<color=#FF0000>IT </color> 正在协助他的团伙进行一项恐怖袭击，在成功之前消灭他",
    "一场情报交换正在街头咖啡馆进行，杀了戴 <color=#FF0000>蓝色帽子</color> 的人，防止情报泄露;",
    "在 <color=#FF0000>女劫匪</color> 进入商店之前消灭她",
    "一些罪犯正在躲避警察的追捕， <color=#FF0000>打爆汽车轮胎</color> 并且消灭 "
    "<color=#FF0000>下车的人</color>",
    "探员卡齐姆在街上和平民混在一起被发现了，马上就要被杀死，你需要消灭<color=#FF0000>杀手</"
    "color>.",
    "击杀走向<color=#FF0000>媒体车的人</color> ，他带着国家安全漏洞的新闻想要公之于众.",
    "一个<color=#FF0000>飞车党</color> 在监视我们的安全大楼，在他逃跑前消灭他",
    "<color=#FF0000>3个人</color> 在策划恐怖袭击，马上消灭他们",
    "在和老板开完会之后，<color=#FF0000>1个歹徒下车了</color>，消灭他",
    "一个<color=#FF0000>自杀式炸弹袭击者</color> 出现在城市中，消灭他来保护你的城市",
    "<color=#FF0000>4个劫匪</color> 在离开街道之前消灭他们",
    "杀死<color=#FF0000>带保镖的人</color>，他是个双面间谍",
    "里克要出卖我们的秘密，消灭他和他的同伴",
    "杀死天台上的<color=#FF0000>3个警卫</color> 并且保护合伙人-史密斯先生",
    "警察拦住了<color=#FF0000>史密斯先生</color>，帮助警察消灭他",
    "在不被发现的情况下，杀死4名劫匪和其首领",
    "敌人正试图转移藏在囚犯衣服里的情报，把囚犯全部消灭",
    "射击现场的直升机，从囚犯尸体上获取情报.",
    "敌人劫持了伍德先生的家人作为人质，消灭<color=#FF0000>持枪的男人</color>.",
    "有人会从狗那里拿起一个装满炸药的袋子，消灭 <color=#FF0000>捡包的人</color>",
    "敌人正在从城市撤退，<color=#FF0000>消灭所以</color>从后门逃跑的黑手党同伙",
    "他们已经发现了我们的线人，现在要把线人都杀掉， <color=#FF0000>救援</color> 我们的线人",
    "敌人在受挫之后，使用暴力将炸弹安置在政府大楼上，在他们完成计划之前把他们全部消灭",
    "城市已经被<color=#FF0000>占领了</color>.",
};

void AnimatedText3::OnEnable() {
    MissionStateMent.assign(kMissionStatements.begin(), kMissionStatements.end());
    const int level = engine::Prefs::GetInt(keys::level_num);
    if (level < 0 || level >= static_cast<int>(MissionStateMent.size())) {
        engine::LogError("AnimatedText3 on '{}': no statement for mission index {}", name(), level);
        return;
    }
    text_desp = mission_briefing->GetComponent<engine::Text>();
    text_desp->SetText(MissionStateMent[level]);
}

}  // namespace game
