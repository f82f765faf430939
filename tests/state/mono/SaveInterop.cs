// An independent writer and reader of our save file: .NET's own binary formatter on a Save
// class with the same members. Built as DriftDistrict.exe so that the library name stored in
// the file resolves to this assembly.
//   mono DriftDistrict.exe write FILE   writes a Save with distinctive values
//   mono DriftDistrict.exe read FILE    prints every member, one "name=value" line each
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class Save {
  public DateTime datePlay;
  public int pl_money;
  public float pl_score;
  public float pl_lvl;
  public int pl_keys_2;
  public int pl_keys_3;
  public int pl_keys_4;
  public int pl_repair;
  public int[] CarsOpened;
  public int CameraType;
  public int carnum;
  public int costPlayerCar;
  public int carcolornum;
  public int wheelnum;
  public int wheelcolornum1;
  public int wheelcolornum2;
  public int wheelcolornum3;
  public int susp_inst;
  public float susplift;
  public float suspwide;
  public float[] netstates_a;
  public float[] dailyRadar_a;
  public float[] helpfunc;
  public int graph_quality;
  public bool ssao;
  public float w_distance;
  public float volmas;
  public float volmus;
  public float volsfx;
  public bool steertype;
  public float steersize;
}

public static class SaveInterop {
  // Keep in step with distinctiveSave() in the C++ test.
  static Save Distinctive() {
    var s = new Save();
    s.datePlay = new DateTime(2023, 7, 14, 18, 45, 12, DateTimeKind.Utc).AddTicks(1234567);
    s.pl_money = 987654321;
    s.pl_score = 12345.678f;
    s.pl_lvl = 42f;
    s.pl_keys_2 = 7;
    s.pl_keys_3 = 8;
    s.pl_keys_4 = 9;
    s.pl_repair = 11;
    s.CarsOpened = new int[160];
    for (int i = 0; i < s.CarsOpened.Length; i++) s.CarsOpened[i] = i % 3 == 0 ? 1 : 0;
    s.CarsOpened[37] = 1;
    s.CarsOpened[159] = -5;
    s.CameraType = 2;
    s.carnum = 37;
    s.costPlayerCar = 1234567;
    s.carcolornum = 17;
    s.wheelnum = 201;
    s.wheelcolornum1 = 3;
    s.wheelcolornum2 = 4;
    s.wheelcolornum3 = 5;
    s.susp_inst = 1;
    s.susplift = 0.375f;
    s.suspwide = -0.125f;
    s.netstates_a = new float[120];
    for (int i = 0; i < s.netstates_a.Length; i++) s.netstates_a[i] = i * 0.5f;
    s.dailyRadar_a = new float[50];
    for (int i = 0; i < s.dailyRadar_a.Length; i++) s.dailyRadar_a[i] = 700f - i / 3f;
    s.helpfunc = new float[0];
    s.graph_quality = 0;
    s.ssao = true;
    s.w_distance = 812.5f;
    s.volmas = -12.5f;
    s.volmus = -80f;
    s.volsfx = -3.25f;
    s.steertype = false;
    s.steersize = 1.75f;
    return s;
  }

  static string Bits(float f) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
  }

  static string Floats(float[] a) {
    var parts = new string[a.Length];
    for (int i = 0; i < a.Length; i++) parts[i] = Bits(a[i]);
    return a.Length + ":" + string.Join(",", parts);
  }

  static string Ints(int[] a) {
    var parts = new string[a.Length];
    for (int i = 0; i < a.Length; i++) parts[i] = a[i].ToString();
    return a.Length + ":" + string.Join(",", parts);
  }

  static string Describe(Save s) {
    var b = new StringBuilder();
    b.Append("datePlay=").Append(s.datePlay.Ticks).Append(':').Append(s.datePlay.Kind).Append('\n');
    foreach (FieldInfo f in typeof(Save).GetFields()) {
      object v = f.GetValue(s);
      if (f.Name == "datePlay") continue;
      string text = v is float ? Bits((float)v)
                  : v is float[] ? Floats((float[])v)
                  : v is int[] ? Ints((int[])v)
                  : v is bool ? ((bool)v ? "1" : "0")
                  : v.ToString();
      b.Append(f.Name).Append('=').Append(text).Append('\n');
    }
    return b.ToString();
  }

  public static int Main(string[] args) {
    if (args.Length != 2) {
      Console.Error.WriteLine("usage: write|read FILE");
      return 2;
    }
    var formatter = new BinaryFormatter();
    if (args[0] == "write") {
      using (var f = File.Create(args[1])) formatter.Serialize(f, Distinctive());
      return 0;
    }
    using (var f = File.OpenRead(args[1])) {
      var s = (Save)formatter.Deserialize(f);
      Console.Write(Describe(s));
    }
    return 0;
  }
}
